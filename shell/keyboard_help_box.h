#pragma once
// Help > Keyboard: the calculator's keys in a table, one row a key, that the
// arrow keys move through and a screen reader reads row by row.

#include <QList>
#include <QString>

class QDialog;
class QStandardItemModel;
class QWidget;

namespace rpn::shell {

// One cell: the text shown, and the words a screen reader says for it where
// the text is a symbol ("SIN⁻¹", "inverse sine"); empty words read the text.
struct HelpCell {
    QString shown;
    QString words;
};

// One row: a key, the keyboard key that reaches it, the function F reaches
// with it and how. Rows of the window's own keys (Ctrl+Z...) leave the last
// two empty.
struct KeyboardHelpRow {
    HelpCell key;
    HelpCell keyboard;
    HelpCell shifted;
    HelpCell shiftedKeyboard;
};

// The calculator's keys, from the engine's key table, in its order.
QList<KeyboardHelpRow> CalculatorKeyRows();

// The window's own keys (Ctrl+Z...), from the accelerator table that binds
// them: what they do, then the keys.
QList<KeyboardHelpRow> WindowKeyRows();

// The table's model: a row for each of `rows`, under column headings.
QStandardItemModel* MakeKeyboardHelpModel(const QList<KeyboardHelpRow>& rows);

// The box with the calculator's keys, then `extraRows`; not yet shown; owned
// by the caller.
QDialog* MakeKeyboardHelpBox(QWidget* parent, const QList<KeyboardHelpRow>& extraRows = {});

// Shows the box, with the window's own keys after the calculator's, modally
// until it is closed; the box is kept by `parent` for the next time.
void ShowKeyboardHelp(QWidget* parent);

}  // namespace rpn::shell
