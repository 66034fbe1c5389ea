#pragma once
// The main window: the menu bar, the command bar, the accelerators and the
// view; it routes every command through the view, the document, itself and
// the application, in this order.

#include <functional>

#include <QMainWindow>

#include "shell/framework/command_target.h"

class QMenu;
class QToolBar;

namespace rpn::shell {

class CRPNView;

class CMainFrame final : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    // `app` receives the commands no other target handles; it must outlive the
    // frame. `onClose` runs once when the window closes, before it goes.
    CMainFrame(CCmdTarget& app, std::function<void()> onClose, QWidget* parent = nullptr);

    void SetView(CRPNView* view);
    CRPNView* GetActiveView() const { return view_; }

    // Runs command `id` as a menu item, button or accelerator would.
    bool RouteCommand(int id);
    QMenu* BrightnessMenu() const;
    QToolBar* CommandBar() const { return commandBar_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CommandRoute Route();
    void UpdateMenu(QMenu* menu);
    void ConnectActions(const QList<QAction*>& actions);

    CCmdTarget& app_;
    std::function<void()> onClose_;
    CRPNView* view_ = nullptr;
    QToolBar* commandBar_ = nullptr;
    bool closed_ = false;
};

}  // namespace rpn::shell
