#pragma once
// Qt key events to the calculator's keyboard actions (engine/key_table.h).
// A key is known by what it typed, so Shift with the 8 of a US main row types
// '*' and multiplies; keys that type nothing are known by name; the numeric
// pad's keys by their virtual-key codes, as the key table lists them.

#include <QKeyEvent>
#include <QString>

#include "engine/key_table.h"

namespace rpn::shell {

// The action of a key press from Qt's key, its modifiers and the text it
// typed (empty for synthesized events that carry none: Qt's key stands for
// it then). With Control or Meta held the key is a command's, not the
// calculator's, and gives no action.
rpn::KeyAction KeyActionFor(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// The same for a press event.
rpn::KeyAction KeyActionFor(const QKeyEvent& event);

}  // namespace rpn::shell
