#pragma once
// The application: the profile's key, the recent-file list, the single
// document template, the command line, and the commands that belong to the
// application (Exit and the About box; New, Open and the recent files go on
// to the template). Exactly one exists, in main.

#include <memory>

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QStringList>

#include "shell/click_sound.h"
#include "shell/framework/command_target.h"

namespace rpn {
class FileLock;
}

namespace rpn::shell {

class ApplicationBus;
class CRPNDocTemplate;
class DecimalPointSetting;
class HighContrastSetting;
class OpenRequests;
class RecentFileList;
class SettingsProfile;
class TerminationSignals;
class TrailPanelSetting;
class ZoomSetting;

class CRPNApp final : public QApplication, public CCmdTarget {
    Q_OBJECT
public:
    CRPNApp(int& argc, char** argv);
    ~CRPNApp() override;

    // Start-up: command line; the session's one calculator, to which a later
    // start hands its request and ends; the profile, held against other
    // windows; template, then the state file named on the command line or
    // the saved state, then the window is shown. False ends the program with
    // StartExitCode().
    bool InitInstance();
    // 0 after --help or --version or a request handed to the running
    // calculator, 2 after bad usage, 1 when the window could not be made.
    int StartExitCode() const { return startExitCode_; }
    // After the event loop: 1 when the profile could not be saved at the end.
    int EndExitCode() const { return endExitCode_; }

private:
    // Whether requests of later starts may be carried out now: the window
    // is shown and no dialog, box or menu is open.
    bool ReadyForRequests() const;
    void RaiseWindow();
    void OpenProfile();
    void OnAppAbout();
    void OnHelpKeyboard();
    void OnAppExit();
    void AfterDocumentClosed();

    std::unique_ptr<ApplicationBus> bus_;
    // Held from the start to the exit; another window of the same profile
    // that cannot take it leaves the profile to this one.
    std::unique_ptr<rpn::FileLock> profileLock_;
    bool keepProfile_ = true;
    bool shown_ = false;
    // The arguments as bytes, once Qt has taken its own.
    QList<QByteArray> rawArguments_;
    std::unique_ptr<OpenRequests> requests_;
    std::unique_ptr<SettingsProfile> profile_;
    std::unique_ptr<RecentFileList> recentFiles_;
    std::unique_ptr<ZoomSetting> zoom_;
    std::unique_ptr<HighContrastSetting> highContrast_;
    std::unique_ptr<DecimalPointSetting> decimalPoint_;
    std::unique_ptr<TrailPanelSetting> trailSetting_;
    ClickSound click_;
    std::unique_ptr<CRPNDocTemplate> template_;
    std::unique_ptr<TerminationSignals> termination_;
    int startExitCode_ = 1;
    int endExitCode_ = 0;
};

}  // namespace rpn::shell
