#include "shell/rpn_app.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include "persistence/file_lock.h"
#include "shell/about_dlg.h"
#include "shell/command_ids.h"
#include "shell/command_line.h"
#include "shell/framework/application_bus.h"
#include "shell/framework/file_dialog.h"
#include "shell/framework/key_repeat.h"
#include "shell/framework/message_box.h"
#include "shell/framework/profile_location.h"
#include "shell/framework/recent_file_list.h"
#include "shell/framework/settings_profile.h"
#include "shell/framework/termination_signals.h"
#include "shell/decimal_point_setting.h"
#include "shell/high_contrast_setting.h"
#include "shell/keyboard_help_box.h"
#include "shell/main_frame.h"
#include "shell/open_requests.h"
#include "shell/programs/program_session.h"
#include "persistence/trail_file.h"
#include "shell/rpn_doc_template.h"
#include "shell/trail_panel.h"
#include "shell/zoom_setting.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {

CRPNApp::CRPNApp(int& argc, char** argv) : QApplication(argc, argv) {
    for (int i = 0; i < argc; ++i) rawArguments_.append(QByteArray(argv[i]));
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
    requests_.reset();
    template_.reset();
    trailSetting_.reset();
    zoom_.reset();
    highContrast_.reset();
    decimalPoint_.reset();
    recentFiles_.reset();
    termination_.reset();
    profile_.reset();
    profileLock_.reset();
    // The next start may take over at once: the name goes before the click,
    // whose end is bounded but may still take a moment.
    bus_.reset();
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

    const std::optional<QByteArray> stateFile =
        commandLine.stateFile ? StateFileBytes(rawArguments_) : std::nullopt;
    bus_ = std::make_unique<ApplicationBus>();
    std::string note;
    if (bus_->Claim(stateFile, note) == ApplicationBus::Start::kHandedOver) {
        startExitCode_ = 0;
        return false;
    }
    if (!note.empty()) std::cerr << "rpn: " << note << "\n";
    OpenRequests::Actions actions;
    actions.raise = [this] { RaiseWindow(); };
    actions.open = [this](const QByteArray& file) {
        return template_->OpenRequestedFile(file.toStdString());
    };
    actions.report = [this](const QString& text, const QString& detail) {
        ShowMessageBox(template_->Frame(), text, detail);
    };
    actions.ready = [this] { return ReadyForRequests(); };
    requests_ = std::make_unique<OpenRequests>(std::move(actions));
    connect(bus_.get(), &ApplicationBus::ActivateRequested, requests_.get(),
            &OpenRequests::Activate);
    connect(bus_.get(), &ApplicationBus::OpenRequested, requests_.get(), &OpenRequests::Open);
    connect(bus_.get(), &ApplicationBus::OpenRefused, requests_.get(), &OpenRequests::Refuse);
    UseDetectableKeyRepeat();

    OpenProfile();
    recentFiles_ = std::make_unique<RecentFileList>(profile_->Settings());
    zoom_ = std::make_unique<ZoomSetting>(profile_->Settings());
    highContrast_ =
        std::make_unique<HighContrastSetting>(profile_->Settings(), DesktopAsksForHighContrast());
    decimalPoint_ = std::make_unique<DecimalPointSetting>(profile_->Settings());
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
    services.decimalPoint = decimalPoint_.get();
    services.trailSetting = trailSetting_.get();
    services.trailPath = TrailFilePath("zoqrpn");
    services.keepTrail = keepProfile_;
    services.app = this;
    services.afterClose = [this] { AfterDocumentClosed(); };
    template_ = std::make_unique<CRPNDocTemplate>(std::move(services));

    std::optional<std::string> path;
    if (stateFile) path = stateFile->toStdString();
    if (!template_->OpenDocumentFile(path)) return false;

    // Log-out and Ctrl+C end the program the way File > Exit does.
    termination_ = std::make_unique<TerminationSignals>();
    connect(termination_.get(), &TerminationSignals::TerminationRequested, this,
            [] { closeAllWindows(); });

    template_->Frame()->show();
    shown_ = true;
    QTimer::singleShot(0, this, [this] {
        if (profileLock_->Result() == rpn::FileLock::Outcome::kBusy) {
            ShowMessageBox(template_->Frame(), QTr("Another calculator window is open."),
                           QTr("It uses the same settings. This window starts from them, but "
                               "what you do here is not kept when it closes.\n\n%1")
                               .arg(QDir::toNativeSeparators(profile_->FileName())));
        }
        requests_->Schedule();
    });
    return true;
}

void CRPNApp::OpenProfile() {
    const QString path = UserProfilePath();
    // The lock file sits beside the profile, so its folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    profileLock_ = std::make_unique<rpn::FileLock>(rpn::FileLock::Acquire(
        QFile::encodeName(path).toStdString(), std::chrono::milliseconds(0)));
    if (!profileLock_->Notice().empty()) std::cerr << "rpn: " << profileLock_->Notice() << "\n";
    if (profileLock_->Result() == rpn::FileLock::Outcome::kBusy) {
        // Two windows writing one profile at exit: the last to close would win.
        keepProfile_ = false;
        std::cerr << "rpn: "
                  << Fill(Tr("%1: another calculator window uses these settings; this one will "
                             "not write them at exit"),
                          {QFile::encodeName(path).toStdString()})
                  << "\n";
    } else if (profileLock_->Result() == rpn::FileLock::Outcome::kForeign) {
        keepProfile_ = false;
        std::cerr << "rpn: "
                  << Fill(Tr("%1: %2; this window will not write the settings"),
                          {QFile::encodeName(path).toStdString(), profileLock_->Reason()})
                  << "\n";
    } else {
        const std::string problem = TakeOverOldProfile(path, OldProfilePath());
        if (!problem.empty()) std::cerr << "rpn: " << problem << "\n";
    }
    profile_ = std::make_unique<SettingsProfile>(path);
    // The start goes on as a first run; the window has no place for this yet.
    if (!profile_->ReadError().empty()) std::cerr << "rpn: " << profile_->ReadError() << "\n";
}

bool CRPNApp::ReadyForRequests() const {
    // A dialog's own event loop counts even where Qt shows no modal widget
    // for it (a dialog of the desktop's). A file loaded into a running
    // program's state would land in the middle of its undo step.
    const CMainFrame* frame = template_ ? template_->Frame() : nullptr;
    if (frame && frame->Programs() && frame->Programs()->Busy()) return false;
    return shown_ && QThread::currentThread()->loopLevel() <= 1 && !activeModalWidget() &&
           !activePopupWidget();
}

void CRPNApp::RaiseWindow() {
    // Before the first show the window comes up anyway.
    if (!shown_) return;
    QWidget* frame = template_->Frame();
    frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    frame->show();
    frame->raise();
    frame->activateWindow();
    // A box or dialog open in front of the window keeps the keyboard.
    if (QWidget* modal = activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void CRPNApp::OnAppAbout() {
    CAboutDlg dialog(template_->Frame());
    dialog.SponsorAddress = QString::fromLatin1(kSponsorAddress);
    dialog.DoModal();
}

void CRPNApp::OnHelpKeyboard() { ShowKeyboardHelp(template_->Frame()); }

void CRPNApp::OnAppExit() { template_->Frame()->close(); }

void CRPNApp::AfterDocumentClosed() {
    // The window that holds the profile writes it; this one said at start
    // that it would not.
    if (!keepProfile_) return;
    // The program has no window left to report in; a failed write leaves the
    // previous profile whole.
    if (!profile_->Sync()) {
        std::cerr << "rpn: " << profile_->SyncError() << "\n";
        endExitCode_ = 1;
    }
}

}  // namespace rpn::shell
