#include "shell/rpn_app.h"

#include <iostream>
#include <optional>
#include <string>

#include <QFile>
#include <QIcon>
#include <QStringList>

#include "shell/about_dlg.h"
#include "shell/command_ids.h"
#include "shell/framework/file_dialog.h"
#include "shell/framework/message_box.h"
#include "shell/framework/recent_file_list.h"
#include "shell/framework/settings_profile.h"
#include "shell/framework/termination_signals.h"
#include "shell/main_frame.h"
#include "shell/rpn_doc_template.h"
#include "shell/zoom_setting.h"

namespace rpn::shell {

CRPNApp::CRPNApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QString::fromLatin1(kProfileApplication));
    setOrganizationName(QString::fromLatin1(kProfileOrganisation));
    setApplicationDisplayName(QStringLiteral("Zoq's RPN"));
    // QIcon reads each size only when the window system asks for it.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
    OnCommand(cmd::kAppAbout, [this] { OnAppAbout(); });
    OnCommand(cmd::kAppExit, [this] { OnAppExit(); });
}

CRPNApp::~CRPNApp() {
    template_.reset();
    zoom_.reset();
    recentFiles_.reset();
    termination_.reset();
}

bool CRPNApp::InitInstance() {
    profile_ = std::make_unique<SettingsProfile>();
    // The start goes on as a first run; the window has no place for this yet.
    if (!profile_->ReadError().empty()) std::cerr << "rpn: " << profile_->ReadError() << "\n";
    recentFiles_ = std::make_unique<RecentFileList>(profile_->Settings());
    zoom_ = std::make_unique<ZoomSetting>(profile_->Settings());

    ShellServices services;
    services.profile = profile_.get();
    services.click = &click_;
    services.messageBox = ShowMessageBox;
    services.fileDialog = ShowFileDialog;
    services.question = AskQuestion;
    services.recentFiles = recentFiles_.get();
    services.zoom = zoom_.get();
    services.app = this;
    services.afterClose = [this] { AfterDocumentClosed(); };
    template_ = std::make_unique<CRPNDocTemplate>(std::move(services));

    std::optional<std::string> path;
    const QStringList args = arguments();
    if (args.size() > 1) path = QFile::encodeName(args.at(1)).toStdString();
    if (!template_->OpenDocumentFile(path)) return false;

    // Log-out and Ctrl+C end the program the way File > Exit does.
    termination_ = std::make_unique<TerminationSignals>();
    connect(termination_.get(), &TerminationSignals::TerminationRequested, this,
            [] { closeAllWindows(); });

    template_->Frame()->show();
    return true;
}

void CRPNApp::OnAppAbout() {
    CAboutDlg dialog(template_->Frame());
    dialog.SponsorAddress = QString::fromLatin1(kSponsorAddress);
    dialog.DoModal();
}

void CRPNApp::OnAppExit() { template_->Frame()->close(); }

void CRPNApp::AfterDocumentClosed() {
    // The program has no window left to report in; a failed write leaves the
    // previous profile whole.
    if (!profile_->Sync()) std::cerr << "rpn: " << profile_->SyncError() << "\n";
}

}  // namespace rpn::shell
