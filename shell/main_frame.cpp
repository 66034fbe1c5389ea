#include "shell/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "shell/menu_layout.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"

namespace rpn::shell {
namespace {

class ActionCmdUI final : public CCmdUI {
public:
    ActionCmdUI(QAction& action, int id) : CCmdUI(id), action_(action) {}
    void Enable(bool on) override { action_.setEnabled(on); }
    void SetCheck(bool on) override {
        action_.setCheckable(true);
        action_.setChecked(on);
    }
    void SetText(const QString& text) override { action_.setText(text); }

private:
    QAction& action_;
};

}  // namespace

CMainFrame::CMainFrame(CCmdTarget& app, std::function<void()> onClose, QWidget* parent)
    : QMainWindow(parent), app_(app), onClose_(std::move(onClose)) {
    setWindowTitle(QStringLiteral("Zoq's RPN"));
    BuildMenuBar(*menuBar());
    for (QAction* menu : menuBar()->actions()) {
        if (QMenu* popup = menu->menu()) {
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { UpdateMenu(popup); });
            ConnectActions(popup->actions());
            for (QAction* item : popup->actions()) {
                if (QMenu* sub = item->menu()) {
                    connect(sub, &QMenu::aboutToShow, this, [this, sub] { UpdateMenu(sub); });
                    ConnectActions(sub->actions());
                }
            }
        }
    }
    commandBar_ = addToolBar(QStringLiteral("Command bar"));
    commandBar_->setMovable(false);
    commandBar_->setFloatable(false);
    commandBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    commandBar_->setIconSize(QSize(16, 16));
    BuildCommandBar(*commandBar_);
    ConnectActions(commandBar_->actions());
    const QList<QAction*> accelerators = BuildAccelerators(this);
    addActions(accelerators);
    ConnectActions(accelerators);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The window takes exactly the size of its bars and the faceplate.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CMainFrame::ConnectActions(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (const int id = CommandId(*action)) {
            connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        }
    }
}

void CMainFrame::SetView(CRPNView* view) {
    view_ = view;
    setCentralWidget(view);
    view->setFocus();
}

CommandRoute CMainFrame::Route() {
    CCmdTarget* document = view_ ? &view_->GetDocument() : nullptr;
    return CommandRoute({view_, document, this, &app_});
}

bool CMainFrame::RouteCommand(int id) { return Route().Execute(id); }

void CMainFrame::UpdateMenu(QMenu* menu) {
    const CommandRoute route = Route();
    for (QAction* action : menu->actions()) {
        if (const int id = CommandId(*action)) {
            ActionCmdUI ui(*action, id);
            route.Update(ui);
        }
    }
}

QMenu* CMainFrame::BrightnessMenu() const { return rpn::shell::BrightnessMenu(*menuBar()); }

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        if (onClose_) onClose_();
    }
    event->accept();
}

}  // namespace rpn::shell
