#include "shell/main_frame.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLayout>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "shell/accessibility/menu_item_accessible.h"
#include "shell/command_ids.h"
#include "shell/framework/menu_escape.h"
#include "shell/framework/recent_file_list.h"
#include "shell/menu_layout.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"
#include "shell/trail_panel.h"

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
    void SetSpokenText(const QString& words) override {
        accessibility::SetSpokenName(action_, words);
    }

private:
    QAction& action_;
};

}  // namespace

CMainFrame::CMainFrame(CCmdTarget& app, CCmdTarget& documentCommands,
                       const RecentFileList& recentFiles, std::function<void()> onClose,
                       QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      documentCommands_(documentCommands),
      recentFiles_(recentFiles),
      onClose_(std::move(onClose)) {
    setWindowTitle(QStringLiteral("Zoq's RPN"));
    BuildMenuBar(*menuBar());
    CloseMenusOnEscape(*menuBar());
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

void CMainFrame::SetView(CRPNView* view, TrailPanel* trail, TrailPanelSetting* setting) {
    view_ = view;
    trail_ = trail;
    trailSetting_ = setting;
    if (trail) {
        // The faceplate keeps its place at the top left; the panel takes the
        // room at its right, and the window grows by its width.
        auto* central = new QWidget(this);
        auto* row = new QHBoxLayout(central);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(view, 0, Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(trail);
        setCentralWidget(central);
        trail->setVisible(setting && setting->Shown());
        trail->SetPreferredWidth(FittingTrailWidth());
        FollowTrailWidth();
        setTabOrder(view, trail);
        connect(view, &CRPNView::StateShown, trail, &TrailPanel::Refresh);
        OnCommand(cmd::kTrail, [this] { OnTrail(); });
        OnUpdateCommandUI(cmd::kTrail, [this](CCmdUI& ui) {
            ui.Enable(true);
            ui.SetCheck(trail_->isVisibleTo(this));
        });
    } else {
        setCentralWidget(view);
    }
    view->setFocus();
    connect(view, &CRPNView::StateShown, this, &CMainFrame::UpdateRegisterMenus);
    connect(view, &CRPNView::StateShown, this, &CMainFrame::UpdateHistoryButtons);
}

void CMainFrame::OnTrail() {
    if (!trail_) return;
    const bool shown = !trail_->isVisibleTo(this);
    ShowTrail(shown);
    if (shown) {
        trail_->setFocus(Qt::ShortcutFocusReason);
    } else {
        view_->setFocus(Qt::ShortcutFocusReason);
    }
}

void CMainFrame::ShowTrail(bool shown) {
    if (shown) {
        trail_->SetPreferredWidth(FittingTrailWidth());
        trail_->Refresh();
    } else {
        KeepTrailWidth();
    }
    const int wanted = trail_->sizeHint().width();
    trail_->setVisible(shown);
    FollowTrailWidth();
    if (shown) {
        // The window passed through its least width on the way; the panel
        // opens at the width asked for.
        trail_->SetPreferredWidth(wanted);
        adjustSize();
    }
    if (trailSetting_) trailSetting_->SetShown(shown);
}

int CMainFrame::FittingTrailWidth() const {
    // As the zoom does: the window still fits its screen, the panel narrower
    // if it must be, but never below its least width.
    int width = trailSetting_ ? trailSetting_->Width() : TrailPanelSetting::kDefaultWidth;
    if (const QScreen* area = screen()) {
        const int frame = isVisible() ? frameGeometry().width() - this->width() : 16;
        const int room = area->availableGeometry().width() - frame - view_->sizeHint().width();
        width = std::max(TrailPanelSetting::kMinimumWidth, std::min(width, room));
    }
    return width;
}

void CMainFrame::FollowTrailWidth() {
    // The faceplate's size is fixed; with the panel shown, the window's width
    // may change, and the panel takes the difference.
    const bool shown = trail_->isVisibleTo(this);
    layout()->setSizeConstraint(shown ? QLayout::SetMinAndMaxSize : QLayout::SetFixedSize);
    layout()->activate();
}

void CMainFrame::KeepTrailWidth() {
    if (trail_ && trailSetting_ && trail_->isVisibleTo(this) && trail_->width() > 0) {
        trailSetting_->SetWidth(trail_->width());
    }
}

void CMainFrame::UpdateHistoryButtons() {
    // Only these buttons follow every change: asking whether the clipboard
    // holds text, for Paste, may wait on another program.
    const CommandRoute route = Route();
    for (QAction* action : commandBar_->actions()) {
        const int id = CommandId(*action);
        if (id == cmd::kEditUndo || id == cmd::kEditRedo) {
            ActionCmdUI ui(*action, id);
            route.Update(ui);
        }
    }
}

void CMainFrame::UpdateRegisterMenus() {
    // Screen readers read the items of closed menus too, so the store and
    // recall captions follow the registers instead of waiting for the menu.
    for (QAction* menu : menuBar()->actions()) {
        QMenu* popup = menu->menu();
        if (!popup || popup->actions().isEmpty()) continue;
        const int first = CommandId(*popup->actions().first());
        if (first == cmd::StoreId(0) || first == cmd::RecallId(0)) UpdateMenu(popup);
    }
}

CommandRoute CMainFrame::Route() {
    CCmdTarget* document = view_ ? &view_->GetDocument() : nullptr;
    return CommandRoute({view_, document, this, &app_, &documentCommands_});
}

bool CMainFrame::RouteCommand(int id) { return Route().Execute(id); }

void CMainFrame::UpdateMenu(QMenu* menu) {
    if (menu == FileMenu()) UpdateRecentFileItems(*menu);
    const CommandRoute route = Route();
    for (QAction* action : menu->actions()) {
        if (const int id = CommandId(*action)) {
            ActionCmdUI ui(*action, id);
            route.Update(ui);
        }
    }
}

QMenu* CMainFrame::BrightnessMenu() const { return rpn::shell::BrightnessMenu(*menuBar()); }

QMenu* CMainFrame::FileMenu() const {
    const QList<QAction*> menus = menuBar()->actions();
    return menus.isEmpty() ? nullptr : menus.first()->menu();
}

void CMainFrame::UpdateRecentFileItems(QMenu& file) {
    // The placeholder carries the first entry's id: with an empty list it stays,
    // greyed; otherwise the first path takes its place and the others follow it.
    QAction* placeholder = nullptr;
    for (QAction* action : file.actions()) {
        if (CommandId(*action) == cmd::kRecentFileFirst) {
            placeholder = action;
            break;
        }
    }
    if (!placeholder) return;
    for (QAction* item : recentFileItems_) delete item;
    recentFileItems_.clear();
    const QStringList& paths = recentFiles_.Paths();
    if (paths.isEmpty()) {
        placeholder->setText(QStringLiteral("Recent File"));
        return;
    }
    const int index = static_cast<int>(file.actions().indexOf(placeholder));
    QAction* before = file.actions().value(index + 1);
    for (int i = 0; i < paths.size(); ++i) {
        QString text = QDir::toNativeSeparators(paths.at(i));
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        text = QStringLiteral("&%1 %2").arg(i + 1).arg(text);
        if (i == 0) {
            placeholder->setText(text);
            continue;
        }
        auto* item = new QAction(text, &file);
        item->setData(cmd::kRecentFileFirst + i);
        file.insertAction(before, item);
        ConnectActions({item});
        recentFileItems_.append(item);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        KeepTrailWidth();
        if (onClose_) onClose_();
    }
    event->accept();
}

}  // namespace rpn::shell
