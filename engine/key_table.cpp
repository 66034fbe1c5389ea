#include "engine/key_table.h"

#include "engine/key_codes.h"
#include "engine/key_names.h"
#include "engine/keypad.h"
#include "engine/translation.h"

namespace rpn {
namespace {

using enum NamedKey;
using Kind = KeyActionKind;

constexpr KeyAction P(int code) { return {Kind::Press, code}; }

// The keyboard keys the calculator has always answered by virtual-key code:
// the main row's digits (48..57), the numeric pad's (96..105) and its
// operators, the full stop (190), Return, Backspace, Space, F, E, Delete and
// Escape. The letters and the main row's operators reach their keys by what
// they type only.
constexpr KeyTableRow kRows[] = {
    {P(key::kExp), "eˣ", "LN", "e^x", "LN", 'x', None, {}},
    {P(key::kTenPow), "10ˣ", "LOG", "10^x", "LOG", 'd', None, {}},
    {P(key::kSin), "SIN", "SIN⁻¹", "SIN", "ASIN", 's', None, {}},
    {P(key::kCos), "COS", "COS⁻¹", "COS", "ACOS", 'c', None, {}},
    {P(key::kTan), "TAN", "TAN⁻¹", "TAN", "ATAN", 't', None, {}},
    {P(key::kReciprocal), "1/x", "yˣ", "1/x", "y^x", 'i', None, {}},
    {P(key::kSqrt), "√x", "x²", "SQRT", "x^2", 'r', None, {}},
    {P(key::kEex), "EEX", "π", "EEX", "PI", 'e', None, {69}},
    {P(key::kSeven), "7", "FIX", "7", "FIX", '7', None, {55, 103}},
    {P(key::kEight), "8", "SCI", "8", "SCI", '8', None, {56, 104}},
    {P(key::kNine), "9", "ENG", "9", "ENG", '9', None, {57, 105}},
    {P(key::kDivide), "÷", "%", "/", "%", '/', None, {0, 111}},
    {P(key::kSwap), "x⇄y", "R↓", "x<>y", "RDN", 'w', None, {}},
    {P(key::kChs), "CHS", "R↑", "CHS", "RUP", 0, Space, {32}},
    {P(key::kFour), "4", "DEG", "4", "DEG", '4', None, {52, 100}},
    {P(key::kFive), "5", "RAD", "5", "RAD", '5', None, {53, 101}},
    {P(key::kSix), "6", "GRD", "6", "GRD", '6', None, {54, 102}},
    {P(key::kMultiply), "×", "x!", "*", "x!", '*', None, {0, 106}},
    {P(key::kLastX), "LSTx", "HYP", "LSTx", "HYP", 'l', None, {}},
    {P(key::kEnter), "ENTER", "RAN#", "ENTER", "RAN#", 0, Return, {13}},
    {P(key::kOne), "1", "→P", "1", "->P", '1', None, {49, 97}},
    {P(key::kTwo), "2", "→R", "2", "->R", '2', None, {50, 98}},
    {P(key::kThree), "3", "→DEG", "3", "->DEG", '3', None, {51, 99}},
    {P(key::kMinus), "−", "→RAD", "-", "->RAD", '-', None, {0, 109}},
    {P(key::kShift), "F", "", "F", "", 'f', None, {70}},
    {P(key::kZero), "0", "STO", "0", "STO", '0', None, {48, 96}},
    {P(key::kPoint), ".", "RCL", ".", "RCL", '.', None, {190, 110}},
    {P(key::kBackspace), "←", "CLX", "BS", "CLX", 0, Backspace, {8}},
    {{Kind::ClearEntry, key::kBackspace}, "CLX", "", "CLX", "", 0, Delete, {kVirtualKeyDelete}},
    {P(key::kPlus), "+", "CLR", "+", "CLR", '+', None, {0, 107}},
    {{Kind::ClearAll, key::kPlus}, "CLR ALL", "", "CLR ALL", "", 0, Escape, {kVirtualKeyEscape}},
    // No faceplate key: the window's Edit menu and its Ctrl keys reach them too.
    {{Kind::Undo, 0}, "UNDO", "", "UNDO", "", 'u', None, {}},
    {{Kind::Redo, 0}, "REDO", "", "REDO", "", 'y', None, {}},
};

char32_t Lower(char32_t ch) { return ch >= U'A' && ch <= U'Z' ? ch - U'A' + U'a' : ch; }

std::string NamedKeyWords(NamedKey key) {
    switch (key) {
        // TRANSLATORS: the names printed on a keyboard's keys in the language.
        case Return: return TrContext("keyboard key", "Enter");
        case Backspace: return TrContext("keyboard key", "Backspace");
        case Delete: return TrContext("keyboard key", "Delete");
        case Escape: return TrContext("keyboard key", "Esc");
        case Space: return TrContext("keyboard key", "Space");
        case None: break;
    }
    return {};
}

// The cap of the numeric pad's key of a virtual-key code; empty for the
// other codes, which the row's main key already names.
std::string NumericPadCap(uint32_t vk) {
    if (vk >= 96 && vk <= 105) return std::to_string(vk - 96);
    switch (vk) {
        case 106: return "*";
        case 107: return "+";
        case 109: return "-";
        case 110: return ".";
        case 111: return "/";
        default: return {};
    }
}

std::string NumericPadKey(const std::string& cap) {
    // TRANSLATORS: a key of the keyboard's numeric pad, "numeric pad 7".
    return Fill(Tr("numeric pad %1"), {cap});
}

std::string NumericPadWords(uint32_t vk) {
    const std::string cap = NumericPadCap(vk);
    return cap.empty() ? cap : NumericPadKey(cap);
}

// "7 or numeric pad 7"
std::string OrWords(const std::string& first, const std::string& second) {
    return Fill(Tr("%1 or %2"), {first, second});
}

// "F then S": the F key, then a keyboard key.
std::string AfterF(const std::string& key) { return Fill(Tr("F then %1"), {key}); }

// A key cap's character as it is said; other texts as they are.
std::string SaidCap(const std::string& cap) {
    if (cap.size() != 1) return cap;
    switch (cap[0]) {
        // TRANSLATORS: characters on keyboard keys, as a screen reader says them.
        case '*': return TrContext("keyboard key", "asterisk");
        case '/': return TrContext("keyboard key", "slash");
        case '-': return TrContext("keyboard key", "minus");
        case '+': return TrContext("keyboard key", "plus");
        case '.': return TrContext("keyboard key", "period");
        default: return cap;
    }
}

std::string SaidMainKey(const KeyTableRow& row) { return SaidCap(MainKeyWords(row)); }

// The help line of `legend` on key `code`, added when there is none yet.
KeyHelpLine& LineFor(std::vector<KeyHelpLine>& lines, int code, const std::string& legend) {
    for (KeyHelpLine& line : lines) {
        if (line.code == code && line.legend == legend) return line;
    }
    return lines.emplace_back(KeyHelpLine{code, legend, {}});
}

void AddKeys(KeyHelpLine& line, const std::string& keys) {
    // TRANSLATORS: the last of several keys that reach one action: "F then Backspace, or Delete".
    line.keys = line.keys.empty() ? keys : Fill(Tr("%1, or %2"), {line.keys, keys});
}

}  // namespace

std::span<const KeyTableRow> KeyTable() { return kRows; }

const KeyTableRow* KeyForTyped(char32_t ch) {
    if (ch == 0) return nullptr;
    for (const KeyTableRow& row : kRows) {
        if (static_cast<unsigned char>(row.typed) == Lower(ch)) return &row;
    }
    return nullptr;
}

const KeyTableRow* KeyForNamed(NamedKey key) {
    if (key == None) return nullptr;
    for (const KeyTableRow& row : kRows) {
        if (row.named == key) return &row;
    }
    return nullptr;
}

const KeyTableRow* KeyForVirtualKey(uint32_t vk) {
    if (vk == 0) return nullptr;
    for (const KeyTableRow& row : kRows) {
        for (uint32_t code : row.virtualKeys) {
            if (code == vk) return &row;
        }
    }
    return nullptr;
}

KeyAction ActionOf(const KeyTableRow* row) { return row ? row->action : KeyAction{}; }

std::string MainKeyWords(const KeyTableRow& row) {
    if (row.named != None) return NamedKeyWords(row.named);
    const char typed = row.typed >= 'a' && row.typed <= 'z' ? row.typed - 'a' + 'A' : row.typed;
    return std::string(1, typed);
}

std::string KeyWords(const KeyTableRow& row) {
    std::string words = MainKeyWords(row);
    for (uint32_t vk : row.virtualKeys) {
        if (const std::string pad = NumericPadWords(vk); !pad.empty()) words = OrWords(words, pad);
    }
    return words;
}

std::string LegendWords(const KeyTableRow& row) {
    switch (row.action.kind) {
        case Kind::Press: return KeyName(row.action.code);
        case Kind::ClearEntry:
        case Kind::ClearAll: return ShiftedKeyName(row.action.code);
        case Kind::Undo: return Tr("undo");
        case Kind::Redo: return Tr("redo");
        case Kind::None: break;
    }
    return {};
}

std::string ShiftedLegendWords(const KeyTableRow& row) {
    if (row.action.kind != Kind::Press || *row.shiftedLegend == '\0') return {};
    return ShiftedKeyName(row.action.code);
}

std::string SpokenKeyWords(const KeyTableRow& row) {
    std::string words = SaidMainKey(row);
    for (uint32_t vk : row.virtualKeys) {
        const std::string cap = NumericPadCap(vk);
        if (!cap.empty()) words = OrWords(words, NumericPadKey(SaidCap(cap)));
    }
    return words;
}

std::string SpokenShiftedKeyWords(const KeyTableRow& row) {
    if (ShiftedLegendWords(row).empty()) return {};
    return AfterF(SaidMainKey(row));
}

std::vector<KeyHelpLine> KeyboardHelpLines() {
    std::vector<KeyHelpLine> lines;
    for (const KeyTableRow& row : kRows) {
        const int code = row.action.code;
        AddKeys(LineFor(lines, code, row.legend), KeyWords(row));
        if (row.action.kind == Kind::Press && *row.shiftedLegend != '\0') {
            AddKeys(LineFor(lines, code, row.shiftedLegend), AfterF(MainKeyWords(row)));
        }
    }
    return lines;
}

std::string FaceplateKeyHint(int code) {
    if (code < 1 || code > kKeyCount || code == key::kEnterLowerHalf) return {};
    std::string hint;
    for (const KeyHelpLine& line : KeyboardHelpLines()) {
        if (line.code != code) continue;
        if (!hint.empty()) hint += '\n';
        hint += line.legend + " — " + line.keys;
    }
    return hint;
}

std::string KeyboardDescription(int code) {
    if (code < 1 || code > kKeyCount || code == key::kEnterLowerHalf) return {};
    std::string own;
    std::string shifted;
    for (const KeyTableRow& row : kRows) {
        if (row.action.code != code) continue;
        if (row.action.kind == Kind::Press) {
            // TRANSLATORS: the keyboard key that presses a faceplate key, "keyboard S".
            own = Fill(Tr("keyboard %1"), {MainKeyWords(row)});
            if (*row.shiftedLegend != '\0') {
                shifted = Fill(Tr("shifted: %1, keyboard F then %2"),
                               {ShiftedKeyName(code), MainKeyWords(row)});
            }
        } else {
            // CLX and CLR ALL have a key of their own besides the F route.
            shifted = Fill(Tr("%1, or %2"), {shifted, MainKeyWords(row)});
        }
    }
    return shifted.empty() ? own : Fill(Tr("%1; %2"), {own, shifted});
}

}  // namespace rpn
