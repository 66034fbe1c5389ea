#pragma once
// The menu bar, the command bar and the accelerator table of the main frame.
// Every item carries its command id in QAction::data(); the frame routes it.

#include <QList>
#include <QString>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QObject;
class QToolBar;

namespace rpn::shell {

// The seven menus and all their items, in order. Item texts carry the access
// key after "&" and, for a command the accelerator table binds, its first
// keys after a tab.
void BuildMenuBar(QMenuBar& bar);

// The command-bar entries (Undo, Redo, Cut, Copy, Paste and About, in groups
// between separators) with their pictures from the command-bar strip.
void BuildCommandBar(QToolBar& bar);

// The accelerator table as actions owned by `owner`, to be added to the frame.
QList<QAction*> BuildAccelerators(QObject* owner);

// The first keys the accelerator table binds to command `id`, as the menus
// show them ("Ctrl+Z"); empty when none.
QString ShortcutText(int id);

// One line of Help > Keyboard for keys outside the keypad.
struct ShortcutHelpRow {
    QString keys;  // "Ctrl+Z, Alt+Backspace"
    QString does;  // "Undo the last step"
};

// Every command the accelerator table reaches, with all its keys, in the
// table's order; keys that do nothing in this window are left out.
QList<ShortcutHelpRow> AcceleratorHelpRows();

// The Brightness popup of the first menu: its eighth item, later when the
// recent-file list holds more than one path.
QMenu* BrightnessMenu(QMenuBar& bar);

// Whether a key event is one of the zoom accelerators (Ctrl with plus,
// equals, minus or 0); its release belongs to the accelerator, not the keypad.
bool IsZoomKey(const QKeyEvent& event);

// The command id an action carries; 0 for separators and popups.
int CommandId(const QAction& action);

}  // namespace rpn::shell
