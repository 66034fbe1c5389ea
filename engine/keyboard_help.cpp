/*
 * Pairs the faceplate's actions with the keyboard keys that run them and builds tooltips from the
 * pairs. One fixed table of rows serves both the full list and the per-key hints, and a separate
 * array of legends, indexed by key code, decides which codes have a hint and names the keys that
 * no row mentions.
 */
#include "engine/keyboard_help.h"

#include "engine/key_codes.h"
#include "engine/keyboard.h"

namespace rpn {
namespace {

// The primary legends as printed, by key code; code 26 is the lower half of
// ENTER and has none.
constexpr const char* kLegends[31] = {"",    "eˣ", "10ˣ", "SIN",  "COS",   "TAN", "1/x", "√x",
                                      "EEX", "7",  "8",   "9",    "÷",     "x⇄y", "CHS", "4",
                                      "5",   "6",  "×",   "LSTx", "ENTER", "1",   "2",   "3",
                                      "−",   "F",  "",    "0",    ".",     "←",   "+"};

const std::vector<KeyboardHelpRow>& Rows() {
    using namespace rpn::key;
    // Built on the first call and not changed afterwards, so the span KeyboardHelpRows returns
    // stays valid. Row order is also line order in a hint, so a key's own action must stand before
    // the cleared one it carries.
    static const std::vector<KeyboardHelpRow> rows = {
        {kEex, "EEX", "E", {69}},
        {kSeven, "7", "keyboard 7 or numeric pad 7", {55, 103}},
        {kEight, "8", "keyboard 8 or numeric pad 8", {56, 104}},
        {kNine, "9", "keyboard 9 or numeric pad 9", {57, 105}},
        {kDivide, "÷", "numeric pad /", {111}},
        {kChs, "CHS", "Space", {32}},
        {kFour, "4", "keyboard 4 or numeric pad 4", {52, 100}},
        {kFive, "5", "keyboard 5 or numeric pad 5", {53, 101}},
        {kSix, "6", "keyboard 6 or numeric pad 6", {54, 102}},
        {kMultiply, "×", "numeric pad *", {106}},
        {kEnter, "ENTER", "Enter", {13}},
        {kOne, "1", "keyboard 1 or numeric pad 1", {49, 97}},
        {kTwo, "2", "keyboard 2 or numeric pad 2", {50, 98}},
        {kThree, "3", "keyboard 3 or numeric pad 3", {51, 99}},
        {kMinus, "−", "numeric pad -", {109}},
        {kShift, "F", "F", {70}},
        {kZero, "0", "keyboard 0 or numeric pad 0", {48, 96}},
        {kPoint, ".", "full stop or numeric pad .", {190, 110}},
        {kBackspace, "←", "Backspace", {8}},
        {kBackspace, "CLX", "Delete", {kVirtualKeyDelete}},
        {kPlus, "+", "numeric pad +", {107}},
        {kPlus, "CLR ALL", "Esc", {kVirtualKeyEscape}},
    };
    return rows;
}

}  // namespace

std::span<const KeyboardHelpRow> KeyboardHelpRows() { return Rows(); }

std::string FaceplateKeyHint(int code) {
    // The range test must come first, as it keeps the index within the 31 legends.
    if (code < 1 || code > 30 || *kLegends[code] == '\0') return {};
    std::string hint;
    for (const KeyboardHelpRow& row : Rows()) {
        if (row.keyCode != code) continue;
        if (!hint.empty()) hint += '\n';
        // A key with two rows gets two lines: for kBackspace, "← — Backspace" and then "CLX —
        // Delete".
        hint += std::string(row.action) + " — " + row.keys;
    }
    if (hint.empty()) hint = std::string(kLegends[code]) + " — no keyboard key";
    return hint;
}

}  // namespace rpn
