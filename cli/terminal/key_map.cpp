#include "cli/terminal/key_map.h"

#include <curses.h>

#include "engine/key_codes.h"
#include "engine/key_table.h"

namespace rpn::cli {

namespace {

using Kind = TerminalKey::Kind;

// Virtual-key codes of the keyboard table.
constexpr int kVkBackspace = 8;
constexpr int kVkEnter = 13;
constexpr int kVkSpace = 32;
constexpr int kVkZero = 48;
constexpr int kVkE = 69;
constexpr int kVkF = 70;
constexpr int kVkPadZero = 96;
constexpr int kVkPadMultiply = 106;
constexpr int kVkPadAdd = 107;
constexpr int kVkPadSubtract = 109;
constexpr int kVkPadPoint = 110;
constexpr int kVkPadDivide = 111;
constexpr int kVkFullStop = 190;

constexpr int kControlD = 4;
constexpr int kDelete = 127;  // what most terminals send for Backspace

TerminalKey Keyboard(int vk) { return {Kind::Keyboard, vk}; }
TerminalKey Keypad(int code) { return {Kind::Keypad, code}; }

}  // namespace

const std::vector<LetterKey>& LetterKeys() {
    static const std::vector<LetterKey> keys = {
        {'x', key::kExp, "e^x", "LN"},     {'d', key::kTenPow, "10^x", "LOG"},
        {'s', key::kSin, "SIN", "ASIN"},   {'c', key::kCos, "COS", "ACOS"},
        {'t', key::kTan, "TAN", "ATAN"},   {'i', key::kReciprocal, "1/x", "y^x"},
        {'r', key::kSqrt, "SQRT", "x^2"},  {'w', key::kSwap, "x<>y", "RDN"},
        {'l', key::kLastX, "LSTx", "HYP"},
    };
    return keys;
}

std::string LetterKeyHelp(bool shifted) {
    std::string help;
    for (const LetterKey& letter : LetterKeys()) {
        help += letter.letter;
        help += ' ';
        help += shifted ? letter.shiftedLegend : letter.legend;
        help += "  ";
    }
    return help + "q quit";
}

TerminalKey MapTerminalKey(int ch, const NumericPadCodes& pad) {
    if (ch >= '0' && ch <= '9') return Keyboard(kVkZero + (ch - '0'));
    // Letters match in either case, as the keyboard table's letter keys do.
    const int lower = (ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch;
    for (const LetterKey& letter : LetterKeys()) {
        if (lower == letter.letter) return Keypad(letter.code);
    }
    switch (lower) {
        case 'q':
        case kControlD: return {Kind::Quit, 0};
        case 'f': return Keyboard(kVkF);
        case 'e': return Keyboard(kVkE);
        case '.': return Keyboard(kVkFullStop);
        case ' ': return Keyboard(kVkSpace);
        case '\n':
        case '\r':
        case KEY_ENTER: return Keyboard(kVkEnter);
        case kDelete:
        case '\b':
        case KEY_BACKSPACE: return Keyboard(kVkBackspace);
        case KEY_DC: return Keyboard(static_cast<int>(kVirtualKeyDelete));
        case 27: return Keyboard(static_cast<int>(kVirtualKeyEscape));
        case '+': return Keypad(key::kPlus);
        case '-': return Keypad(key::kMinus);
        case '*': return Keypad(key::kMultiply);
        case '/': return Keypad(key::kDivide);
        default: break;
    }
    if (ch <= KEY_MAX) return {};
    // Numeric pad keys that the terminal's description names get codes above
    // KEY_MAX, assigned when the terminal is set up.
    if (ch == pad.add) return Keyboard(kVkPadAdd);
    if (ch == pad.subtract) return Keyboard(kVkPadSubtract);
    if (ch == pad.multiply) return Keyboard(kVkPadMultiply);
    if (ch == pad.divide) return Keyboard(kVkPadDivide);
    if (ch == pad.point) return Keyboard(kVkPadPoint);
    if (ch == pad.zero) return Keyboard(kVkPadZero);
    return {};
}

TerminalKey MapNumericPadFinal(int final) {
    switch (final) {
        case 'k': return Keyboard(kVkPadAdd);
        case 'm': return Keyboard(kVkPadSubtract);
        case 'j': return Keyboard(kVkPadMultiply);
        case 'o': return Keyboard(kVkPadDivide);
        case 'n': return Keyboard(kVkPadPoint);
        case 'M': return Keyboard(kVkEnter);
        default: break;
    }
    if (final >= 'p' && final <= 'y') return Keyboard(kVkPadZero + (final - 'p'));
    return {};
}

}  // namespace rpn::cli
