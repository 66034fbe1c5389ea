#pragma once
// Help > Keyboard: the keyboard keys of the calculator in a box.

class QMessageBox;
class QString;
class QWidget;

namespace rpn::shell {

// The table of calculator keys and the keyboard keys that run them, then the
// keys of the accelerator table, as rich text.
QString KeyboardTableText();

// The box, not yet shown; owned by the caller.
QMessageBox* MakeKeyboardHelpBox(QWidget* parent);

// Shows the box modally until it is closed.
void ShowKeyboardHelp(QWidget* parent);

}  // namespace rpn::shell
