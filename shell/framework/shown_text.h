#pragma once
// Text from outside (file names, trail lines read from disk) as the window
// shows it: control characters and the invisible characters that reorder a
// line (right-to-left overrides, isolates and marks) become visible marks
// such as "[U+202E]", so "\u202Eevil 1+1" cannot read as "1+1 live".

#include <QString>

namespace rpn::shell {

// `text` with every control and bidirectional formatting character replaced
// by its code point in brackets.
QString WithVisibleControls(const QString& text);

// A file name or path for a message or a list: visible controls, and cut to
// its first 120 characters with "..." after them, so that a name of any
// length still gives a box that fits on the screen.
QString ShownFileName(const QString& path);

}  // namespace rpn::shell
