#pragma once
// The calculator's keyboard, once for every front end: for each action a
// keyboard key can run, the legends a person reads, the key that reaches it on
// any keyboard (numeric pad or not), the numeric pad's keys that reach it as
// well, and the words help texts use for them. The window, the terminal, the
// help box, the tooltips, the accessible descriptions and the man pages all
// read this table, so they cannot disagree.
//
// Keys are described without a toolkit: by the character they type ('7', '*',
// 's') or by name (Return, Backspace...). A front end that knows what was
// typed looks the key up by that, so Shift+8 on a US layout, which types '*',
// multiplies. Virtual-key codes name physical keys; the table keeps the codes
// the keyboard has always answered, so the numeric pad and `vk:` tokens work
// as they did.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rpn {

// Keys known by name rather than by the character they type.
enum class NamedKey { None, Return, Backspace, Delete, Escape, Space };

// What a keyboard key does to the calculator.
enum class KeyActionKind {
    None,        // nothing, but the held tap is cancelled and the views notified
    Press,       // the faceplate key `code`, through the key processor
    ClearEntry,  // CLX alone: ClearEntry, then the display line is rebuilt
    ClearAll,    // CLR ALL alone: ClearAll without the key processor's end steps
    Undo,        // the last step taken back; the front end keeps the steps
    Redo,        // the step taken back last made again
};

struct KeyAction {
    KeyActionKind kind = KeyActionKind::None;
    // The faceplate key that carries the action's legend: the key pressed for
    // Press, the key whose shifted legend names CLX or CLR ALL; 0 for none.
    int code = 0;

    bool operator==(const KeyAction&) const = default;
};

inline constexpr uint32_t kVirtualKeyDelete = 46;
inline constexpr uint32_t kVirtualKeyEscape = 27;

struct KeyTableRow {
    KeyAction action;
    const char* legend;         // as printed, UTF-8: "eˣ", "SIN"; "CLX", "CLR ALL"
    const char* shiftedLegend;  // above the key, reached by F then the key; "" for none
    const char* plain;          // the legend in ASCII, for terminals and tokens: "e^x"
    const char* plainShifted;   // "LN"; "" for none
    char typed;                 // the character the key types (letters in lower case,
                                // matched in either case); 0 for a named key
    NamedKey named;             // None for a typed key
    // The virtual-key codes that reach the row, 0 for none: the key above, and
    // the numeric pad's key where there is one.
    std::array<uint32_t, 2> virtualKeys;
};

// Every row, in keypad order; CLX (Delete) and CLR ALL (Escape) follow the key
// whose shifted legend they share.
std::span<const KeyTableRow> KeyTable();

// The row of a typed character (letters in either case), of a named key, of
// a virtual-key code; null for a key the calculator does not answer.
const KeyTableRow* KeyForTyped(char32_t ch);
const KeyTableRow* KeyForNamed(NamedKey key);
const KeyTableRow* KeyForVirtualKey(uint32_t vk);

// The row's action, or no action for null.
KeyAction ActionOf(const KeyTableRow* row);

// The keyboard keys of a row as a person reads them: "7 or numeric pad 7",
// "S", "Backspace". Letters as on the key caps, in capitals.
std::string KeyWords(const KeyTableRow& row);
// The key alone, without the numeric pad: "7", "S", "Backspace".
std::string MainKeyWords(const KeyTableRow& row);

// A row's legends and keys in words, as a screen reader says them where the
// legends are symbols: "inverse sine" for "SIN⁻¹", "exchange x and y" for
// "x⇄y", "clear x" for "CLX"; keys as "asterisk or numeric pad asterisk",
// "F then period". Empty where the row has no shifted legend.
std::string LegendWords(const KeyTableRow& row);
std::string ShiftedLegendWords(const KeyTableRow& row);
std::string SpokenKeyWords(const KeyTableRow& row);
std::string SpokenShiftedKeyWords(const KeyTableRow& row);

// One line of the keyboard help: an action and the keys that reach it.
struct KeyHelpLine {
    int code;            // the faceplate key that carries the legend
    std::string legend;  // "SIN⁻¹", "CLX"
    std::string keys;    // "F then S", "F then Backspace, or Delete"
};

// Every action the keyboard reaches, the shifted ones after their key's own,
// in keypad order; an action reached two ways is one line.
std::vector<KeyHelpLine> KeyboardHelpLines();

// The tooltip of faceplate key `code`: its help lines as "legend — keys", one
// a line. Empty for codes without a legend (0, 26, outside 1..30).
std::string FaceplateKeyHint(int code);

// The keyboard keys of faceplate key `code` in words for a screen reader, with
// the shifted function's words: "keyboard S; shifted: inverse sine, keyboard F then
// S". Empty for codes without a legend.
std::string KeyboardDescription(int code);

}  // namespace rpn
