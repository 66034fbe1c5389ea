#pragma once
// The application: the profile's key, the recent-file list, the single
// document template, the command line, and the commands that belong to the
// application (Exit and the About box; New, Open and the recent files go on
// to the template). Exactly one exists, in main.

#include <memory>

#include <QApplication>

#include "shell/click_sound.h"
#include "shell/framework/command_target.h"

namespace rpn::shell {

class CRPNDocTemplate;
class HighContrastSetting;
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

    // Start-up: command line, profile, template, then the state file named
    // on the command line or the saved state, then the window is shown.
    // False ends the program with StartExitCode().
    bool InitInstance();
    // 0 after --help or --version, 2 after bad usage, 1 when the window
    // could not be made.
    int StartExitCode() const { return startExitCode_; }
    // After the event loop: 1 when the profile could not be saved at the end.
    int EndExitCode() const { return endExitCode_; }

private:
    void OnAppAbout();
    void OnHelpKeyboard();
    void OnAppExit();
    void AfterDocumentClosed();

    std::unique_ptr<SettingsProfile> profile_;
    std::unique_ptr<RecentFileList> recentFiles_;
    std::unique_ptr<ZoomSetting> zoom_;
    std::unique_ptr<HighContrastSetting> highContrast_;
    std::unique_ptr<TrailPanelSetting> trailSetting_;
    ClickSound click_;
    std::unique_ptr<CRPNDocTemplate> template_;
    std::unique_ptr<TerminationSignals> termination_;
    int startExitCode_ = 1;
    int endExitCode_ = 0;
};

}  // namespace rpn::shell
