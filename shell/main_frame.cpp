#include "shell/main_frame.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QLayout>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QToolBar>

#include "shell/accessibility/menu_item_accessible.h"
#include "shell/accessibility/menu_presentation.h"
#include "shell/accessibility/view_accessibility.h"
#include "shell/command_ids.h"
#include "shell/framework/menu_alt_press.h"
#include "shell/framework/menu_escape.h"
#include "shell/framework/message_box.h"
#include "shell/framework/recent_file_list.h"
#include "shell/framework/shown_text.h"
#include "shell/icons.h"
#include "shell/menu_layout.h"
#include "shell/programs/make_program.h"
#include "shell/programs/program_menu.h"
#include "shell/programs/program_session.h"
#include "shell/programs/programs_panel.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_view.h"
#include "shell/trail_panel.h"
#include "shell/framework/qt_text.h"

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
    IgnoreAltPressedBeforeMenusOpened(*menuBar());
    accessibility::PresentMenusByName(*menuBar());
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
    commandBar_ = addToolBar(QTr("Command bar"));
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
    menuBar()->installEventFilter(this);
}

namespace {

// The width the bar needs to show every title, laid out as QMenuBar lays
// them: its frame and margin, then each title with the spacing before it.
int MenuTitlesWidth(const QMenuBar& bar) {
    const QStyle* style = bar.style();
    const int frame = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar);
    const int margin = style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, &bar);
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, &bar);
    const QFontMetrics metrics = bar.fontMetrics();
    int width = 2 * (frame + margin) + spacing;
    for (const QAction* action : bar.actions()) {
        if (!action->isVisible()) continue;
        QStyleOptionMenuItem option;
        option.initFrom(&bar);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        const QSize text = metrics.size(Qt::TextShowMnemonic, action->text());
        width +=
            style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, &bar).width() + spacing;
    }
    return width;
}

}  // namespace

void CMainFrame::FitMenuTitles() {
    // The window's width follows its widest part; the menu bar's own size
    // hint holds only its first title.
    if (commandBar_) commandBar_->setMinimumWidth(MenuTitlesWidth(*menuBar()));
}

void CMainFrame::CentreView() {
    if (!view_) return;
    if (trail_) {
        // In the row beside the panel: at the left while the panel shows,
        // centred while the faceplate is alone. Set only on a change, since
        // each setting lays the row out again.
        QLayout* row = centralWidget() ? centralWidget()->layout() : nullptr;
        const Qt::Alignment wanted =
            (ShownPanel() ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop;
        if (row && row->count() > 0 && row->itemAt(0)->alignment() != wanted) {
            row->setAlignment(view_, wanted);
        }
        return;
    }
    // The main window's layout places its central widget at the left of the
    // central area, whatever room the widget's fixed size leaves.
    const int x = std::max(0, (width() - view_->width()) / 2);
    if (view_->x() != x) view_->move(x, view_->y());
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    CentreView();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        CentreView();
    }
    if (watched == view_ && event->type() == QEvent::Paint && !iconGiven_) {
        // The window system takes the icon in every size at once, and on a
        // scaled desktop at that scale: given once the faceplate is painted,
        // the first picture does not wait for it.
        iconGiven_ = true;
        QMetaObject::invokeMethod(
            this, [] { QApplication::setWindowIcon(WindowIcon()); }, Qt::QueuedConnection);
    }
    if (watched == menuBar()) {
        switch (event->type()) {
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::Polish: FitMenuTitles(); break;
            default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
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
        trail->SetFaceplate(view);
        trail->SetHighContrast(view->HighContrast());
        view->SetFocusFrameShown(trail->isVisibleTo(this));
        connect(view, &CRPNView::StateShown, trail, &TrailPanel::Refresh);
        connect(view, &CRPNView::HighContrastChanged, trail, &TrailPanel::SetHighContrast);
        OnCommand(cmd::kTrail, [this] { OnTrail(); });
        OnCommand(cmd::kNextPane, [this] { OnOtherPane(); });
        OnCommand(cmd::kPreviousPane, [this] { OnOtherPane(); });
        OnUpdateCommandUI(cmd::kTrail, [this](CCmdUI& ui) {
            ui.Enable(true);
            ui.SetCheck(trail_->isVisibleTo(this));
        });
    } else {
        setCentralWidget(view);
    }
    // A large desktop font can make the menu titles wider than the faceplate:
    // the command bar then widens the window to them, and the faceplate,
    // fixed in size, is kept centred while it is alone.
    view->installEventFilter(this);
    FitMenuTitles();
    CentreView();
    view->setFocus();
    connect(view, &CRPNView::StateShown, this, &CMainFrame::UpdateRegisterMenus);
    connect(view, &CRPNView::StateShown, this, &CMainFrame::UpdateHistoryButtons);
}

void CMainFrame::OnTrail() {
    if (!trail_) return;
    const bool shown = !trail_->isVisibleTo(this);
    const bool trailHadFocus = trail_->hasFocus();
    // One panel at a time keeps the window small.
    if (shown && programsPanel_) ShowProgramsPanel(false);
    ShowTrail(shown);
    if (trailHadFocus && !shown) view_->setFocus(Qt::ShortcutFocusReason);
    // Nothing a screen reader follows moves: the focus stays where it was.
    accessibility::Announce(*view_, shown ? QTr("Trail shown") : QTr("Trail hidden"));
}

void CMainFrame::OnOtherPane() {
    // Two sides only, so next and previous are the same move.
    QWidget* panel = ShownPanel();
    if (!panel) return;
    if (panel->isAncestorOf(QApplication::focusWidget()) || panel->hasFocus()) {
        view_->setFocus(Qt::ShortcutFocusReason);
    } else {
        panel->setFocus(Qt::ShortcutFocusReason);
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
    view_->SetFocusFrameShown(shown);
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
    const bool shown = ShownPanel() != nullptr;
    layout()->setSizeConstraint(shown ? QLayout::SetMinAndMaxSize : QLayout::SetFixedSize);
    CentreView();
    layout()->activate();
}

void CMainFrame::KeepTrailWidth() {
    // The two panels share one width.
    QWidget* panel = ShownPanel();
    if (panel && trailSetting_ && panel->width() > 0) trailSetting_->SetWidth(panel->width());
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

namespace {

// Commands that leave the calculator's state alone, which a running program
// need not wait for; R/S interrupts it.
bool LeavesStateAlone(int id) {
    switch (id) {
        case cmd::kTrail:
        case cmd::kProgramsPanel:
        case cmd::kHighContrast:
        case cmd::kZoomIn:
        case cmd::kZoomOut:
        case cmd::kAppAbout:
        case cmd::kHelpKeyboard:
        case cmd::kNextPane:
        case cmd::kPreviousPane:
        case cmd::kProgramRun: return true;
        default: return id >= cmd::kZoomFirst && id <= cmd::kZoomLast;
    }
}

}  // namespace

bool CMainFrame::RouteCommand(int id) {
    if (programs_ && programs_->Busy() && !LeavesStateAlone(id)) {
        programs_->WhenIdle([this, id] { Route().Execute(id); });
        return true;
    }
    return Route().Execute(id);
}

QMenu* CMainFrame::ProgramsMenu() const {
    for (QAction* menu : menuBar()->actions()) {
        QMenu* popup = menu->menu();
        if (!popup) continue;
        for (QAction* item : popup->actions()) {
            if (CommandId(*item) == cmd::kProgramRun) return popup;
        }
    }
    return nullptr;
}

void CMainFrame::SetPrograms(ProgramSession* programs) {
    programs_ = programs;
    QMenu* menu = ProgramsMenu();
    if (!programs_ || !menu) return;
    programs_->setParent(this);
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshPrograms);
    RefreshPrograms();
    OnCommand(cmd::kProgramRun, [this] { programs_->RunStop(); });
    OnCommand(cmd::kProgramStep, [this] { programs_->Step(); });
    OnCommand(cmd::kMakeProgram, [this] { OnMakeProgram(); });
    OnUpdateCommandUI(cmd::kMakeProgram, [this](CCmdUI& ui) {
        ui.Enable(trail_ != nullptr && !trail_->SelectedOperations().empty());
    });
    ConnectProgramsPanel();
}

void CMainFrame::RefreshPrograms() {
    QMenu* menu = ProgramsMenu();
    if (!programs_ || !menu) return;
    ListPrograms(*menu, programs_->Names(), [this](const QString& name) { programs_->Run(name); });
}

void CMainFrame::OnMakeProgram() {
    if (!programs_ || !trail_) return;
    const MakeProgramAsk ask = DialogAsk(this, QTr("Make Program"));
    const std::optional<QString> made =
        MakeProgram(trail_->SelectedOperations(), programs_->Library(), ask);
    if (!made) return;
    RefreshPrograms();
    accessibility::Announce(*view_, QTr("Program %1 made").arg(*made));
    ShowProgramsPanel(true);
    programsPanel_->Open(*made);
}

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
        placeholder->setText(QTr("Recent File"));
        return;
    }
    const int index = static_cast<int>(file.actions().indexOf(placeholder));
    QAction* before = file.actions().value(index + 1);
    for (int i = 0; i < paths.size(); ++i) {
        QString text = ShownFileName(QDir::toNativeSeparators(paths.at(i)));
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
    if (!closed_ && !ListingMayClose()) {
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        KeepTrailWidth();
        // The state written at close is the one the steps so far made.
        if (programs_) programs_->Abandon();
        if (onClose_) onClose_();
    }
    event->accept();
}

}  // namespace rpn::shell
