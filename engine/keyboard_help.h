#pragma once
// The words that tell a person which keyboard keys work the calculator: the
// faceplate legends with the keys that reach them, for tooltips, a help table
// or a terminal. UTF-8, for showing only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rpn {

// One calculator action and the keyboard keys that run it.
struct KeyboardHelpRow {
    int keyCode;                        // the faceplate key that carries the action
    const char* action;                 // its legend, or "CLX" and "CLR ALL"
    const char* keys;                   // "keyboard 7 or numeric pad 7"
    std::vector<uint32_t> virtualKeys;  // the virtual-key codes behind `keys`
};

// Every keyboard key the calculator answers, in keypad order; Delete (CLX) and
// Escape (CLR ALL) follow the key whose shifted legend they share.
std::span<const KeyboardHelpRow> KeyboardHelpRows();

// The tooltip of faceplate key `code`: one line "legend — keys" per action
// the keyboard reaches on it, or "legend — no keyboard key". Empty for codes
// without a legend of their own (0, 26, outside 1..30).
std::string FaceplateKeyHint(int code);

}  // namespace rpn
