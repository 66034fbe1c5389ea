#pragma once
// What a key read from the terminal does in the key mode. The keys of the
// keyboard table go to the calculator as keyboard keys; the main row's
// + - * / and a few letters reach the keypad keys that have no keyboard key.

#include <cstdint>
#include <string>
#include <vector>

namespace rpn::cli {

struct TerminalKey {
    enum class Kind { None, Quit, Keyboard, Keypad } kind = Kind::None;
    int value = 0;  // virtual-key code for Keyboard, key code for Keypad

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

// A letter that reaches a keypad key without a keyboard key, and the legends
// of that key without and with the F shift.
struct LetterKey {
    char letter;
    int code;
    const char* legend;
    const char* shiftedLegend;
};
const std::vector<LetterKey>& LetterKeys();

// The last line of the screen: the letters and what they press now, then q.
std::string LetterKeyHelp(bool shifted);

}  // namespace rpn::cli
