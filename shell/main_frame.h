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
class RecentFileList;

class CMainFrame final : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    // `app` and then `documentCommands` receive the commands no other target
    // handles; `recentFiles` fills the File menu. All three must outlive the
    // frame. `onClose` runs once when the window closes, before it goes.
    CMainFrame(CCmdTarget& app, CCmdTarget& documentCommands, const RecentFileList& recentFiles,
               std::function<void()> onClose, QWidget* parent = nullptr);

    void SetView(CRPNView* view);
    CRPNView* GetActiveView() const { return view_; }

    // Runs command `id` as a menu item, button or accelerator would.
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
    CRPNView* view_ = nullptr;
    QToolBar* commandBar_ = nullptr;
    bool closed_ = false;
    bool iconGiven_ = false;  // the program's icon, given after the first paint
};

}  // namespace rpn::shell
