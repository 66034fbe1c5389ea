#pragma once
// What a key read from the terminal does in the key mode: the engine's key
// table by what the key typed, or by name for Enter, Backspace, Delete,
// Escape and Space, or by virtual-key code for the numeric pad. q and Ctrl+D
// quit.

#include <string>
#include <vector>

#include "engine/key_table.h"

namespace rpn::cli {

struct TerminalKey {
    enum class Kind { None, Quit, Key } kind = Kind::None;
    KeyAction action;  // for Key

    bool operator==(const TerminalKey&) const = default;
};

// The codes the curses library gives the numeric pad's operator keys when the
// terminal's description names them; 0 for a key it does not name.
struct NumericPadCodes {
    int add = 0;
    int subtract = 0;
    int multiply = 0;
    int divide = 0;
    int point = 0;
    int zero = 0;
};

// `ch` is a value read by the curses library with the keypad enabled: a
// character or one of its KEY_ codes.
TerminalKey MapTerminalKey(int ch, const NumericPadCodes& pad);

// The final character of an SS3 sequence that the terminal's description did
// not name (tmux and screen send the numeric pad's keys so without saying):
// the numeric pad's key it stands for, else None.
TerminalKey MapNumericPadFinal(int final);

// The rows of the key table reached by a letter that is not the key's own
// legend (s for SIN, not f for F), in keypad order.
std::vector<const KeyTableRow*> LetterKeys();

// The last line of the screen: the letters and what they press now, then q.
// Undo and Redo, which press no faceplate key, are not among them.
std::string LetterKeyHelp(bool shifted);

// The line above it: the keys of Undo and Redo, "u UNDO  y REDO".
std::string HistoryKeyHelp();

}  // namespace rpn::cli
