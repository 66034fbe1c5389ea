/*
 * Turns what was read from the terminal into a calculator action, a request to quit or nothing,
 * and builds the key lines at the foot of the screen. Characters, named keys and pad keys each
 * take their own lookup into the same key table, and Key turns the row found into the result.
 * Nothing is stored between calls.
 */
#include "cli/terminal/key_map.h"

#include <string_view>

#include <curses.h>

#include "engine/translation.h"

namespace rpn::cli {

namespace {

using Kind = TerminalKey::Kind;

// Virtual-key codes of the numeric pad in the key table.
constexpr uint32_t kVkPadZero = 96;
constexpr uint32_t kVkPadMultiply = 106;
constexpr uint32_t kVkPadAdd = 107;
constexpr uint32_t kVkPadSubtract = 109;
constexpr uint32_t kVkPadPoint = 110;
constexpr uint32_t kVkPadDivide = 111;
constexpr uint32_t kVkReturn = 13;

constexpr int kControlD = 4;
constexpr int kDelete = 127;  // what most terminals send for Backspace
constexpr int kEscape = 27;

TerminalKey Key(const KeyTableRow* row) {
    // A lookup without a row becomes Kind::None, so callers need no null check.
    return row ? TerminalKey{Kind::Key, row->action} : TerminalKey{};
}
TerminalKey Named(NamedKey key) { return Key(KeyForNamed(key)); }
TerminalKey VirtualKey(uint32_t vk) { return Key(KeyForVirtualKey(vk)); }

}  // namespace

std::vector<const KeyTableRow*> LetterKeys() {
    std::vector<const KeyTableRow*> rows;
    for (const KeyTableRow& row : KeyTable()) {
        const char letter = row.typed;
        if (letter < 'a' || letter > 'z' || row.action.kind != KeyActionKind::Press) continue;
        const char capital = static_cast<char>(letter - 'a' + 'A');
        // For s the capital "S" differs from the legend "SIN", so the row is kept; for f it equals
        // "F", so the row is left out.
        if (std::string_view(row.plain) != std::string_view(&capital, 1)) rows.push_back(&row);
    }
    return rows;
}

std::string LetterKeyHelp(bool shifted) {
    std::string help;
    for (const KeyTableRow* row : LetterKeys()) {
        help += row->typed;
        help += ' ';
        help += shifted ? row->plainShifted : row->plain;
        help += "  ";
    }
    // TRANSLATORS: at most four letters; the row of letter keys fills 80 columns.
    return help + "q " + TrContext("key row", "quit");
}

std::string HistoryKeyHelp() {
    std::string help;
    for (const KeyTableRow& row : KeyTable()) {
        const KeyActionKind kind = row.action.kind;
        if (kind != KeyActionKind::Undo && kind != KeyActionKind::Redo) continue;
        // The gap goes before each entry but the first, so the line has no trailing blanks.
        if (!help.empty()) help += "  ";
        help += row.typed;
        help += ' ';
        help += row.plain;
    }
    return help;
}

TerminalKey MapTerminalKey(int ch, const NumericPadCodes& pad) {
    switch (ch) {
        // These cases come before the table lookup, so a table row typed with q would not be
        // reached from here.
        case 'q':
        case 'Q':
        case kControlD: return {Kind::Quit, {}};
        case '\n':
        case '\r':
        case KEY_ENTER: return Named(NamedKey::Return);
        case kDelete:
        case '\b':
        case KEY_BACKSPACE: return Named(NamedKey::Backspace);
        case KEY_DC: return Named(NamedKey::Delete);
        case kEscape: return Named(NamedKey::Escape);
        case ' ': return Named(NamedKey::Space);
        default: break;
    }
    // A character typed: the table matches letters in either case.
    if (ch > 0 && ch < 0x80) return Key(KeyForTyped(static_cast<char32_t>(ch)));
    // ERR, bytes from 0x80 up and KEY_ codes without a case above end here as None. Past this line
    // ch is greater than KEY_MAX, so a pad field left at 0 for an unnamed key cannot match.
    if (ch <= KEY_MAX) return {};
    // Numeric pad keys that the terminal's description names get codes above
    // KEY_MAX, assigned when the terminal is set up.
    if (ch == pad.add) return VirtualKey(kVkPadAdd);
    if (ch == pad.subtract) return VirtualKey(kVkPadSubtract);
    if (ch == pad.multiply) return VirtualKey(kVkPadMultiply);
    if (ch == pad.divide) return VirtualKey(kVkPadDivide);
    if (ch == pad.point) return VirtualKey(kVkPadPoint);
    if (ch == pad.zero) return VirtualKey(kVkPadZero);
    return {};
}

// ERR, from a read that found no further character, matches no case and lies outside the digit
// range, so it gives None.
TerminalKey MapNumericPadFinal(int final) {
    switch (final) {
        case 'k': return VirtualKey(kVkPadAdd);
        case 'm': return VirtualKey(kVkPadSubtract);
        case 'j': return VirtualKey(kVkPadMultiply);
        case 'o': return VirtualKey(kVkPadDivide);
        case 'n': return VirtualKey(kVkPadPoint);
        case 'M': return VirtualKey(kVkReturn);
        default: break;
    }
    if (final >= 'p' && final <= 'y') {
        // The finals p to y run in step with the pad digits' codes: 's' is 3 past 'p', giving 96 +
        // 3 = 99, the pad's 3.
        return VirtualKey(kVkPadZero + static_cast<uint32_t>(final - 'p'));
    }
    return {};
}

}  // namespace rpn::cli
