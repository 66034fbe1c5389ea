#pragma once
// The menu bar, the command bar and the accelerator table of the main frame.
// Every item carries its command id in QAction::data(); the frame routes it.

#include <QList>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QObject;
class QToolBar;

namespace rpn::shell {

// The five menus and all their items, in order. Item texts carry the access
// key after "&" and a shortcut text after a tab; the keys themselves belong
// to the accelerator table.
void BuildMenuBar(QMenuBar& bar);

// The command-bar entries (Undo, Redo, Cut, Copy, Paste and About, in groups
// between separators) with their pictures from the command-bar strip.
void BuildCommandBar(QToolBar& bar);

// The accelerator table as actions owned by `owner`, to be added to the frame.
QList<QAction*> BuildAccelerators(QObject* owner);

// The Brightness popup of the first menu: its eighth item, later when the
// recent-file list holds more than one path.
QMenu* BrightnessMenu(QMenuBar& bar);

// Whether a key event is one of the zoom accelerators (Ctrl with plus,
// equals, minus or 0); its release belongs to the accelerator, not the keypad.
bool IsZoomKey(const QKeyEvent& event);

// The command id an action carries; 0 for separators and popups.
int CommandId(const QAction& action);

}  // namespace rpn::shell
