#include "shell/rpn_app.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include <QFile>
#include <QStringList>

#include "shell/about_dlg.h"
#include "shell/command_ids.h"
#include "shell/command_line.h"
#include "shell/framework/file_dialog.h"
#include "shell/framework/key_repeat.h"
#include "shell/framework/message_box.h"
#include "shell/framework/recent_file_list.h"
#include "shell/framework/settings_profile.h"
#include "shell/framework/termination_signals.h"
#include "shell/high_contrast_setting.h"
#include "shell/keyboard_help_box.h"
#include "shell/main_frame.h"
#include "persistence/trail_file.h"
#include "shell/rpn_doc_template.h"
#include "shell/trail_panel.h"
#include "shell/zoom_setting.h"

namespace rpn::shell {

CRPNApp::CRPNApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QString::fromLatin1(kProfileApplication));
    setOrganizationName(QString::fromLatin1(kProfileOrganisation));
    setApplicationDisplayName(QStringLiteral("Zoq's RPN"));
    // Docks and task bars tie the window to the installed desktop entry by it.
    setDesktopFileName(QStringLiteral("org.zoqrpn.Calculator"));
    OnCommand(cmd::kAppAbout, [this] { OnAppAbout(); });
    OnCommand(cmd::kHelpKeyboard, [this] { OnHelpKeyboard(); });
    OnCommand(cmd::kAppExit, [this] { OnAppExit(); });
}

CRPNApp::~CRPNApp() {
    template_.reset();
    trailSetting_.reset();
    zoom_.reset();
    highContrast_.reset();
    recentFiles_.reset();
    termination_.reset();
}

bool CRPNApp::InitInstance() {
    // Before the profile is opened: help, version and bad usage touch nothing.
    const CommandLine commandLine = ParseCommandLine(arguments());
    if (commandLine.action != CommandLine::Action::kRun) {
        const bool error = commandLine.action == CommandLine::Action::kUsageError;
        const QByteArray text = commandLine.text.toLocal8Bit();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), error ? stderr : stdout);
        startExitCode_ = error ? kUsageErrorStatus : 0;
        return false;
    }
    startExitCode_ = 1;
    UseDetectableKeyRepeat();

    profile_ = std::make_unique<SettingsProfile>();
    // The start goes on as a first run; the window has no place for this yet.
    if (!profile_->ReadError().empty()) std::cerr << "rpn: " << profile_->ReadError() << "\n";
    recentFiles_ = std::make_unique<RecentFileList>(profile_->Settings());
    zoom_ = std::make_unique<ZoomSetting>(profile_->Settings());
    highContrast_ =
        std::make_unique<HighContrastSetting>(profile_->Settings(), DesktopAsksForHighContrast());
    trailSetting_ = std::make_unique<TrailPanelSetting>(profile_->Settings());

    ShellServices services;
    services.profile = profile_.get();
    services.click = &click_;
    services.messageBox = ShowMessageBox;
    services.fileDialog = ShowFileDialog;
    services.question = AskQuestion;
    services.recentFiles = recentFiles_.get();
    services.zoom = zoom_.get();
    services.highContrast = highContrast_.get();
    services.trailSetting = trailSetting_.get();
    services.trailPath = TrailFilePath("zoqrpn");
    services.app = this;
    services.afterClose = [this] { AfterDocumentClosed(); };
    template_ = std::make_unique<CRPNDocTemplate>(std::move(services));

    std::optional<std::string> path;
    if (commandLine.stateFile) path = QFile::encodeName(*commandLine.stateFile).toStdString();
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

void CRPNApp::OnHelpKeyboard() { ShowKeyboardHelp(template_->Frame()); }

void CRPNApp::OnAppExit() { template_->Frame()->close(); }

void CRPNApp::AfterDocumentClosed() {
    // The program has no window left to report in; a failed write leaves the
    // previous profile whole.
    if (!profile_->Sync()) {
        std::cerr << "rpn: " << profile_->SyncError() << "\n";
        endExitCode_ = 1;
    }
}

}  // namespace rpn::shell
