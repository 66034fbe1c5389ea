/*
 * Builds the frame's menus, command bar and keyboard shortcuts around one static accelerator
 * table. The menus and the help rows read their key text from that table, while the keys
 * themselves are bound by the separate actions BuildAccelerators makes, so a menu item only
 * displays its keys. A command id travels in the data of each item and is read back by CommandId;
 * BrightnessMenu finds its popup by those ids. The brightness and zoom items compute their ids by
 * offset, so their command ids have to stay consecutive.
 */
#include "shell/menu_layout.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <initializer_list>
#include <span>

#include "shell/command_ids.h"
#include "shell/icons.h"
#include "shell/zoom_setting.h"
#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

// One key combination and the command it sends. A command with several combinations has one row
// for each, all with the same id.
struct Accelerator {
    QKeyCombination keys;
    int id;
    // What the keys do, in Help > Keyboard; null for keys that are bound
    // only because the window always had them and that do nothing here.
    const char* does;
};

// The accelerator table: the keys bind, the menus show and Help > Keyboard
// lists what is here. The first keys of a command are the ones its menu
// item shows.
std::span<const Accelerator> AcceleratorTable() {
    // Static because the returned span only views the array and would dangle after the return
    // otherwise. A key combination may stand here once only: Qt treats a shortcut shared by two
    // enabled actions of a window as ambiguous and triggers neither. Ctrl+Z stands before
    // Alt+Backspace, so Undo shows Ctrl+Z in its menu.
    static const Accelerator table[] = {
        {Qt::CTRL | Qt::Key_N, cmd::kFileNew, N_("Start again from the state of the last run")},
        {Qt::CTRL | Qt::Key_O, cmd::kFileOpen, N_("Open a state file")},
        {Qt::CTRL | Qt::Key_S, cmd::kFileSave, nullptr},
        {Qt::CTRL | Qt::Key_Z, cmd::kEditUndo, N_("Undo the last step")},
        {Qt::CTRL | Qt::Key_Y, cmd::kEditRedo, N_("Redo the step undone last")},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, cmd::kEditRedo, N_("Redo the step undone last")},
        {Qt::CTRL | Qt::Key_X, cmd::kEditCut, N_("Cut: copy X, then clear it")},
        {Qt::CTRL | Qt::Key_C, cmd::kEditCopy, N_("Copy X")},
        {Qt::CTRL | Qt::Key_V, cmd::kEditPaste, N_("Paste a number into X")},
        {Qt::ALT | Qt::Key_Backspace, cmd::kEditUndo, N_("Undo the last step")},
        {Qt::SHIFT | Qt::Key_Delete, cmd::kEditCut, N_("Cut: copy X, then clear it")},
        {Qt::CTRL | Qt::Key_Insert, cmd::kEditCopy, N_("Copy X")},
        {Qt::SHIFT | Qt::Key_Insert, cmd::kEditPaste, N_("Paste a number into X")},
        {QKeyCombination(Qt::Key_F6), cmd::kNextPane,
         N_("Move between the faceplate and the panel")},
        {Qt::SHIFT | Qt::Key_F6, cmd::kPreviousPane,
         N_("Move between the faceplate and the panel")},
        {Qt::CTRL | Qt::Key_Plus, cmd::kZoomIn, N_("Zoom in")},
        {Qt::CTRL | Qt::Key_Equal, cmd::kZoomIn, N_("Zoom in")},  // the plus key without Shift
        {Qt::CTRL | Qt::Key_Minus, cmd::kZoomOut, N_("Zoom out")},
        {Qt::CTRL | Qt::Key_0, cmd::kZoomFirst, N_("Zoom to 100 %")},
        {Qt::CTRL | Qt::Key_T, cmd::kTrail, N_("Show or hide the trail")},
        {Qt::CTRL | Qt::Key_E, cmd::kProgramsPanel,
         N_("Show or hide the Programs panel, in the trail's place")},
    };
    return table;
}

QString KeysText(QKeyCombination keys) {
    // NativeText spells the keys the way the platform does, which suits display; it is not a fixed
    // format to compare or store.
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

// The item's text, with the first keys bound to its command after a tab.
QAction* AddItem(QMenu& menu, const QString& text, int id) {
    const QString keys = ShortcutText(id);
    // Qt draws what follows a tab in the menu's shortcut column. The keys are put there as text
    // and not with setShortcut, which would bind them a second time beside the actions of
    // BuildAccelerators and make them ambiguous.
    QAction* action = menu.addAction(keys.isEmpty() ? text : text + QLatin1Char('\t') + keys);
    action->setData(id);
    return action;
}

}  // namespace

// The first matching row wins. Rows without a help text count too, so kFileSave still yields the
// text of Ctrl+S.
QString ShortcutText(int id) {
    for (const Accelerator& accelerator : AcceleratorTable()) {
        if (accelerator.id == id) return KeysText(accelerator.keys);
    }
    return QString();
}

QList<ShortcutHelpRow> AcceleratorHelpRows() {
    // One row per command, its keys in the table's order.
    QList<ShortcutHelpRow> rows;
    // Runs parallel to rows: ids[i] is the command of rows[i], so both lists must grow together.
    // New and Open take rows 0 and 1, Save is skipped and Undo takes row 2; when Alt+Backspace
    // comes, indexOf gives 2 and its keys are added to that row.
    QList<int> ids;
    for (const Accelerator& accelerator : AcceleratorTable()) {
        if (!accelerator.does) continue;
        const qsizetype index = ids.indexOf(accelerator.id);
        if (index >= 0) {
            // Only the keys are added; the description stays the one from the command's first
            // listed row.
            rows[index].keys += QStringLiteral(", ") + KeysText(accelerator.keys);
            continue;
        }
        ids.append(accelerator.id);
        rows.append({KeysText(accelerator.keys), QTr(accelerator.does)});
    }
    return rows;
}

// File has to be the first menu added, because BrightnessMenu looks for its popup in the bar's
// first menu alone.
void BuildMenuBar(QMenuBar& bar) {
    QMenu* file = bar.addMenu(QTr("&File"));
    AddItem(*file, QTr("&Save State"), cmd::kSaveState);
    AddItem(*file, QTr("&Load State"), cmd::kLoadState);
    AddItem(*file, QTr("R&eset State"), cmd::kResetState);
    file->addSeparator();
    // Disabled from the start, so that the placeholder text cannot be chosen as if it were a file.
    AddItem(*file, QTr("Recent File"), cmd::kRecentFileFirst)->setEnabled(false);
    file->addSeparator();
    QAction* clicks = AddItem(*file, QTr("&Audible Clicks"), cmd::kAudibleClicks);
    clicks->setCheckable(true);
    clicks->setChecked(true);
    QMenu* brightness = file->addMenu(QTr("&Brightness"));
    auto* group = new QActionGroup(brightness);
    // ExclusiveOptional keeps at most one level checked but also allows none, which is the state
    // here after building. The group is a child of the popup and is deleted with it.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Nine items from the brightest number down. The id is an offset from kBrightnessZero, so
    // level 4 gets kBrightnessZero + 4 and level -4 gets kBrightnessZero - 4.
    for (int level = 4; level >= -4; --level) {
        QAction* item = AddItem(*brightness, QString::number(level), cmd::kBrightnessZero + level);
        item->setCheckable(true);
        group->addAction(item);
    }
    file->addSeparator();
    AddItem(*file, QTr("E&xit"), cmd::kAppExit);

    QMenu* edit = bar.addMenu(QTr("&Edit"));
    AddItem(*edit, QTr("&Undo"), cmd::kEditUndo);
    AddItem(*edit, QTr("&Redo"), cmd::kEditRedo);
    edit->addSeparator();
    AddItem(*edit, QTr("Cu&t"), cmd::kEditCut);
    AddItem(*edit, QTr("&Copy"), cmd::kEditCopy);
    AddItem(*edit, QTr("&Paste"), cmd::kEditPaste);

    QMenu* view = bar.addMenu(QTr("&View"));
    AddItem(*view, QTr("&Trail"), cmd::kTrail)->setCheckable(true);
    AddItem(*view, QTr("&Programs"), cmd::kProgramsPanel)->setCheckable(true);
    AddItem(*view, QTr("&High Contrast"), cmd::kHighContrast)->setCheckable(true);
    AddItem(*view, QTr("&Decimal Point"), cmd::kDecimalPoint)->setCheckable(true);
    QMenu* zoom = view->addMenu(QTr("&Zoom"));
    auto* zoomGroup = new QActionGroup(zoom);
    // The id is kZoomFirst plus the index in kZoomLevels, so reordering the levels changes what
    // each zoom command means. The table describes Ctrl+0, bound to kZoomFirst, as 100 %, which
    // holds only while 100 is the first level.
    for (size_t i = 0; i < kZoomLevels.size(); ++i) {
        QAction* item =
            AddItem(*zoom, QTr("%1 %").arg(kZoomLevels[i]), cmd::kZoomFirst + static_cast<int>(i));
        item->setCheckable(true);
        zoomGroup->addAction(item);
    }
    zoom->addSeparator();
    AddItem(*zoom, QTr("Zoom &In"), cmd::kZoomIn);
    AddItem(*zoom, QTr("Zoom &Out"), cmd::kZoomOut);

    QMenu* store = bar.addMenu(QStringLiteral("&STO"));
    for (int n = 0; n <= 9; ++n) AddItem(*store, QString::number(n), cmd::StoreId(n));
    QMenu* recall = bar.addMenu(QStringLiteral("&RCL"));
    for (int n = 0; n <= 9; ++n) AddItem(*recall, QString::number(n), cmd::RecallId(n));

    QMenu* help = bar.addMenu(QTr("&Help"));
    AddItem(*help, QTr("&About Zoq's RPN..."), cmd::kAppAbout);
    AddItem(*help, QTr("&Keyboard"), cmd::kHelpKeyboard);

    // The library's programs come above these when the window has a library.
    QMenu* programs = bar.addMenu(QTr("&Programs"));
    AddItem(*programs, QTr("&Run (R/S)"), cmd::kProgramRun);
    AddItem(*programs, QTr("&Step (SST)"), cmd::kProgramStep);
    programs->addSeparator();
    AddItem(*programs, QTr("&New Program..."), cmd::kNewProgram);
    AddItem(*programs, QTr("&Edit Programs..."), cmd::kEditPrograms);
    AddItem(*programs, QTr("&Make Program..."), cmd::kMakeProgram);
}

void BuildCommandBar(QToolBar& bar) {
    const auto picture = [](int index) { return CommandBarIcon(index); };
    struct Button {
        int image;
        const char* tip;
        int id;
    };
    // Each call adds one group and closes it with a separator, so callers add none between groups.
    // The tips are kept as plain literals and go through QTr only here.
    const auto addButtons = [&](std::initializer_list<Button> buttons) {
        for (const Button& button : buttons) {
            bar.addAction(picture(button.image), QTr(button.tip))->setData(button.id);
        }
        bar.addSeparator();
    };
    bar.addSeparator();
    addButtons({{7, N_("Undo"), cmd::kEditUndo}, {8, N_("Redo"), cmd::kEditRedo}});
    addButtons({{1, N_("Cut"), cmd::kEditCut},
                {2, N_("Copy"), cmd::kEditCopy},
                {3, N_("Paste"), cmd::kEditPaste}});
    bar.addAction(picture(4), QTr("About"))->setData(cmd::kAppAbout);
    bar.addSeparator();
}

// One action for each table row, so Undo gets two actions with the same id, and rows without a
// help text are bound as well. Having an owner does not make the keys work: an action answers its
// shortcut only after it has been added to a widget.
QList<QAction*> BuildAccelerators(QObject* owner) {
    QList<QAction*> actions;
    for (const Accelerator& accelerator : AcceleratorTable()) {
        auto* action = new QAction(owner);
        action->setShortcut(QKeySequence(accelerator.keys));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setData(accelerator.id);
        actions.append(action);
    }
    return actions;
}

// Searches by command id, since the popup's position shifts with the recent files. Gives null when
// the bar is empty, its first entry is no menu, or no popup there starts with a brightness item;
// callers must check for that.
QMenu* BrightnessMenu(QMenuBar& bar) {
    const QList<QAction*> menus = bar.actions();
    if (menus.isEmpty() || !menus.first()->menu()) return nullptr;
    // The eighth item while the recent-file list holds at most one path; each
    // further path moves it down by one.
    for (QAction* item : menus.first()->menu()->actions()) {
        QMenu* popup = item->menu();
        if (!popup || popup->actions().isEmpty()) continue;
        // Looking at the first item is enough, because the popup holds nothing but brightness
        // levels and begins with kBrightnessZero + 4. A popup that began with another item would
        // no longer be found.
        const int first = CommandId(*popup->actions().first());
        if (first >= cmd::kBrightnessLowest && first <= cmd::kBrightnessHighest) return popup;
    }
    return nullptr;
}

// Repeats the keys of the table's zoom rows, so a change there needs one here. Ctrl only has to be
// among the modifiers: Ctrl+Shift+Equal counts too, which is how many keyboards type a plus.
bool IsZoomKey(const QKeyEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier)) return false;
    switch (event.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
        case Qt::Key_Minus:
        case Qt::Key_0: return true;
        default: return false;
    }
}

int CommandId(const QAction& action) {
    if (action.isSeparator() || action.menu()) return 0;
    // An action without data gives 0 as well, since an empty QVariant converts to 0; 0 therefore
    // cannot serve as a command id.
    return action.data().toInt();
}

}  // namespace rpn::shell
