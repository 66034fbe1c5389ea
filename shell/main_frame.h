#pragma once
// The main window: the menu bar with the recent-file list, the command bar,
// the accelerators and the view; it routes every command through the view, the
// document, itself, the application and last the framework's document
// commands (New, Open, the recent files), in this order.

#include <functional>

#include <QMainWindow>

#include "shell/framework/command_target.h"

class QMenu;
class QToolBar;

namespace rpn::shell {

class CRPNView;
class ProgramSession;
class ProgramsPanel;
class RecentFileList;
class TrailPanel;
class TrailPanelSetting;

class CMainFrame final : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    // `app` and then `documentCommands` receive the commands no other target
    // handles; `recentFiles` fills the File menu. All three must outlive the
    // frame. `onClose` runs once when the window closes, before it goes.
    CMainFrame(CCmdTarget& app, CCmdTarget& documentCommands, const RecentFileList& recentFiles,
               std::function<void()> onClose, QWidget* parent = nullptr);

    // The view, and the trail panel at its right when there is one; the
    // window's central area holds both. `setting` (may be null) gives whether
    // the panel starts shown and its width, and keeps them.
    void SetView(CRPNView* view, TrailPanel* trail = nullptr, TrailPanelSetting* setting = nullptr);
    CRPNView* GetActiveView() const { return view_; }
    TrailPanel* Trail() const { return trail_; }
    // View > Trail, Ctrl+T: shows or hides the panel, leaving the focus where
    // it is; the faceplate takes it back from a panel being hidden.
    void OnTrail();
    // F6 and Shift+F6: the focus to the other side, while the panel shows.
    void OnOtherPane();

    // The Programs menu: the session's library listed in it (read again each
    // time it opens) and its commands. The session belongs to the frame.
    void SetPrograms(ProgramSession* programs);
    ProgramSession* Programs() const { return programs_; }
    QMenu* ProgramsMenu() const;
    // Lists the library's programs in the Programs menu again.
    void RefreshPrograms();
    // Make Program: the trail's selected lines into a program of the library,
    // opened in the Programs panel.
    void OnMakeProgram();
    // New Program: asks a name and opens the empty listing in the panel.
    void OnNewProgram();
    // Edit Programs: the panel shown, the keyboard in its list of programs.
    void OnEditPrograms();
    // View > Programs, Ctrl+E: the Programs panel in the trail's place, or
    // hidden. It is built the first time it shows.
    void ShowProgramsPanel(bool shown);
    // Null until it first shows.
    ProgramsPanel* ProgramsPanelIfBuilt() const { return programsPanel_; }

    // Runs command `id` as a menu item, button or accelerator would; while a
    // program runs, a command that would change the state waits for it.
    bool RouteCommand(int id);
    QMenu* BrightnessMenu() const;
    QMenu* FileMenu() const;
    QToolBar* CommandBar() const { return commandBar_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CommandRoute Route();
    void UpdateMenu(QMenu* menu);
    void UpdateRegisterMenus();
    // Undo and Redo on the command bar, greyed when there is nothing to take.
    void UpdateHistoryButtons();
    void ConnectActions(const QList<QAction*>& actions);
    void UpdateRecentFileItems(QMenu& file);
    // Keeps the window at least as wide as the menu titles in the bar's font.
    void FitMenuTitles();
    void CentreView();

    CCmdTarget& app_;
    CCmdTarget& documentCommands_;
    const RecentFileList& recentFiles_;
    QList<QAction*> recentFileItems_;  // after the placeholder, owned by the File menu
    std::function<void()> onClose_;
    void ShowTrail(bool shown);
    // The trail or the Programs panel, whichever shows beside the faceplate;
    // null when the faceplate is alone.
    QWidget* ShownPanel() const;
    void ConnectProgramsPanel();
    // Offers to save the Programs panel's changed listing; false when it
    // should stay open because the save was refused.
    bool ListingMayClose();
    // The kept width of the panel, narrowed to what the screen has room for.
    int FittingTrailWidth() const;
    // Fixed size with the panel hidden; a width of the person's choosing with it shown.
    void FollowTrailWidth();
    // The panel's width into the setting, while it is shown.
    void KeepTrailWidth();

    CRPNView* view_ = nullptr;
    ProgramSession* programs_ = nullptr;
    TrailPanel* trail_ = nullptr;
    ProgramsPanel* programsPanel_ = nullptr;
    TrailPanelSetting* trailSetting_ = nullptr;
    QToolBar* commandBar_ = nullptr;
    bool closed_ = false;
    bool iconGiven_ = false;  // the program's icon, given after the first paint
};

}  // namespace rpn::shell
