/*
 * Checks the table that ties computer keys to calculator actions, together with the help, hints
 * and spoken words that name its keys. Some tests walk the rows of KeyTable() for rules the whole
 * table must keep; others compare lookups and texts with fixed expectations. The lookups by typed
 * character, named key and virtual key hand back a pointer to a row, and ActionOf turns that into
 * an action, which is empty where no row answers. Tests can therefore compare either the row's
 * address or its action.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <map>
#include <set>

#include "engine/key_codes.h"
#include "engine/key_names.h"
#include "engine/key_table.h"
#include "engine/keypad.h"

namespace rpn {
namespace {

// On a laptop keyboard, without a numeric pad: every faceplate key has one
// key of its own, typed or named, and its shifted function is F then that key.
// The numeric pad, Insert and Caps Lock are left to the screen reader.
TEST(KeyTable, EveryFaceplateKeyHasExactlyOneKeyWithoutANumericPad) {
    // Press rows counted by calculator key code. A code that no row presses reads as 0 below,
    // since operator[] inserts a zero.
    std::map<int, int> rowsOfKey;
    for (const KeyTableRow& row : KeyTable()) {
        // Both sides are bools, so != acts as exclusive or: a row with a typed character and a
        // named key fails, and so does a row with neither.
        EXPECT_NE(row.typed != 0, row.named != NamedKey::None)
            << row.legend << ": one main key, typed or named";
        // Other kinds carry a key code too: Delete holds kBackspace and Escape holds kPlus.
        // Counting them would give those two keys two rows each.
        if (row.action.kind == KeyActionKind::Press) ++rowsOfKey[row.action.code];
    }
    for (int code = 1; code <= kKeyCount; ++code) {
        // The lower half of ENTER has a code within this range but must have no row of its own.
        EXPECT_EQ(rowsOfKey[code], code == key::kEnterLowerHalf ? 0 : 1) << "key " << code;
    }
    ASSERT_NE(KeyForTyped('f'), nullptr);
    EXPECT_EQ(ActionOf(KeyForTyped('f')), (KeyAction{KeyActionKind::Press, key::kShift}));
    // Every key with a shifted function names it, so help can show both.
    for (const KeyTableRow& row : KeyTable()) {
        if (row.action.kind != KeyActionKind::Press) continue;
        const bool hasShifted = !ShiftedKeyName(row.action.code).empty();
        // No shifted function is an empty string, not a null pointer, as the first character is
        // read without a check. Both the legend and the plain form must be filled exactly when
        // ShiftedKeyName has a name.
        EXPECT_EQ(*row.shiftedLegend != '\0', hasShifted) << row.legend;
        EXPECT_EQ(*row.plainShifted != '\0', hasShifted) << row.legend;
    }
}

TEST(KeyTable, NoTwoRowsShareAKeyAndEveryLookupFindsItsRow) {
    // One set for each way of reaching a row. insert().second is false when the value was already
    // there, which is how a key shared by two rows shows up.
    std::set<char> typed;
    std::set<NamedKey> named;
    std::set<uint32_t> virtualKeys;
    for (const KeyTableRow& row : KeyTable()) {
        if (row.typed != 0) {
            EXPECT_TRUE(typed.insert(row.typed).second) << row.typed;
            EXPECT_FALSE(row.typed >= 'A' && row.typed <= 'Z') << "letters are kept in lower case";
            // Addresses are compared, so KeyTable() must give the same stored rows that the
            // lookups point into. The cast keeps a char above 127 from turning negative and
            // widening to a huge char32_t.
            EXPECT_EQ(KeyForTyped(static_cast<unsigned char>(row.typed)), &row) << row.legend;
            if (row.typed >= 'a' && row.typed <= 'z') {
                // A capital must reach the lower-case row: for 's', 's' - 'a' + 'A' is 'S'.
                EXPECT_EQ(KeyForTyped(static_cast<char32_t>(row.typed - 'a' + 'A')), &row);
            }
        } else {
            EXPECT_TRUE(named.insert(row.named).second) << row.legend;
            EXPECT_EQ(KeyForNamed(row.named), &row) << row.legend;
        }
        for (uint32_t vk : row.virtualKeys) {
            // Zero marks an unused slot. Several rows may have one, so it must not count as a
            // shared key.
            if (vk == 0) continue;
            EXPECT_TRUE(virtualKeys.insert(vk).second) << vk;
            EXPECT_EQ(KeyForVirtualKey(vk), &row) << vk;
        }
    }
}

// What a typed character does: the shifted symbols of the main row are keys
// of their own, never the digit under them.
TEST(KeyTable, TypedCharacters) {
    using enum KeyActionKind;
    // An empty action means that no row answers. Zero is in the list because rows with a named key
    // hold 0 as their typed character and must not match it. U's' + 0x100 is 0x173, whose low byte
    // is 's', so a lookup that narrowed to char would take it for SIN. U'ſ' is a letter whose
    // Unicode capital is S, so only ASCII letters may be folded. Space and '\r' are empty here
    // because those keys are found by name.
    const struct {
        char32_t ch;
        KeyAction action;
    } cases[] = {
        {U'8', {Press, key::kEight}},
        {U'*', {Press, key::kMultiply}},
        {U'+', {Press, key::kPlus}},
        {U'-', {Press, key::kMinus}},
        {U'/', {Press, key::kDivide}},
        {U'.', {Press, key::kPoint}},
        {U's', {Press, key::kSin}},
        {U'S', {Press, key::kSin}},
        {U'E', {Press, key::kEex}},
        {U'W', {Press, key::kSwap}},
        {U'%', {}},
        {U'(', {}},
        {U'&', {}},
        {U'q', {}},
        {U',', {}},
        {U' ', {}},
        {U'\r', {}},
        {0, {}},
        {U'×', {}},
        {0x10FFFF, {}},
        {U's' + 0x100, {}},
        {U'ſ', {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ActionOf(KeyForTyped(c.ch)), c.action) << static_cast<uint32_t>(c.ch);
    }
    EXPECT_EQ(ActionOf(KeyForNamed(NamedKey::Return)), (KeyAction{Press, key::kEnter}));
    EXPECT_EQ(ActionOf(KeyForNamed(NamedKey::Space)), (KeyAction{Press, key::kChs}));
    // The kind matters as much as the code: Delete and Escape carry the codes of Backspace and
    // plus, but must not press them.
    EXPECT_EQ(ActionOf(KeyForNamed(NamedKey::Delete)), (KeyAction{ClearEntry, key::kBackspace}));
    EXPECT_EQ(ActionOf(KeyForNamed(NamedKey::Escape)), (KeyAction{ClearAll, key::kPlus}));
    // Typed rows hold None as their named key, so looking up None must not return the first of
    // them.
    EXPECT_EQ(ActionOf(KeyForNamed(NamedKey::None)), KeyAction{});
}

TEST(KeyTable, FaceplateHintsNameBothFunctions) {
    // A hint has a line for the plain function and one for the shifted function, if there is one.
    // Delete does the same as F then Backspace and so joins that line, while Esc has a function of
    // its own and adds a third line to plus. Codes without a faceplate key of their own give an
    // empty string.
    const struct {
        int code;
        const char* hint;
    } cases[] = {
        {key::kSeven, "7 — 7 or numeric pad 7\nFIX — F then 7"},
        {key::kSin, "SIN — S\nSIN⁻¹ — F then S"},
        {key::kEnter, "ENTER — Enter\nRAN# — F then Enter"},
        {key::kChs, "CHS — Space\nR↑ — F then Space"},
        {key::kShift, "F — F"},
        {key::kMultiply, "× — * or numeric pad *\nx! — F then *"},
        {key::kBackspace, "← — Backspace\nCLX — F then Backspace, or Delete"},
        {key::kPlus, "+ — + or numeric pad +\nCLR — F then +\nCLR ALL — Esc"},
        {key::kPoint, ". — . or numeric pad .\nRCL — F then ."},
        {key::kEnterLowerHalf, ""},
        {0, ""},
        {31, ""},
        {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FaceplateKeyHint(c.code), c.hint) << c.code;
}

// The help names every action of the table once, each with its keys.
TEST(KeyTable, HelpLinesCoverEveryActionOnce) {
    // Keyed by code and legend together, since a key's plain and shifted functions share one code.
    // The legend is held as a std::string, so it is compared by its text and not by its address.
    std::set<std::pair<int, std::string>> seen;
    for (const KeyHelpLine& line : KeyboardHelpLines()) {
        EXPECT_TRUE(seen.insert({line.code, line.legend}).second) << line.legend;
        EXPECT_FALSE(line.keys.empty()) << line.legend;
    }
    for (const KeyTableRow& row : KeyTable()) {
        EXPECT_TRUE(seen.count({row.action.code, row.legend})) << row.legend;
        if (*row.shiftedLegend != '\0') {
            EXPECT_TRUE(seen.count({row.action.code, row.shiftedLegend})) << row.shiftedLegend;
        }
    }
}

// The keyboard help read aloud: symbols become words, and so do the key caps
// that speech would pass over or misread.
TEST(KeyTable, RowsInWords) {
    struct Case {
        const KeyTableRow* row;
        const char* legend;
        const char* shifted;
        const char* keys;
        const char* shiftedKeys;
    };
    const Case cases[] = {
        {KeyForTyped('s'), "sine", "inverse sine", "S", "F then S"},
        {KeyForTyped('w'), "exchange x and y", "roll down", "W", "F then W"},
        {KeyForTyped('1'), "one", "to polar", "1 or numeric pad 1", "F then 1"},
        {KeyForTyped('*'), "multiply", "factorial", "asterisk or numeric pad asterisk",
         "F then asterisk"},
        {KeyForTyped('.'), "point", "recall", "period or numeric pad period", "F then period"},
        {KeyForTyped('/'), "divide", "percent", "slash or numeric pad slash", "F then slash"},
        {KeyForNamed(NamedKey::Delete), "clear x", "", "Delete", ""},
        {KeyForNamed(NamedKey::Escape), "clear all", "", "Esc", ""},
        {KeyForTyped('f'), "F shift", "", "F", ""},
        {KeyForTyped('u'), "undo", "", "U", ""},
    };
    for (const Case& c : cases) {
        // Must come before the trace, which reads through the pointer: a lookup that found no row
        // would otherwise be dereferenced.
        ASSERT_NE(c.row, nullptr);
        SCOPED_TRACE(c.row->legend);
        EXPECT_EQ(LegendWords(*c.row), c.legend);
        EXPECT_EQ(ShiftedLegendWords(*c.row), c.shifted);
        EXPECT_EQ(SpokenKeyWords(*c.row), c.keys);
        EXPECT_EQ(SpokenShiftedKeyWords(*c.row), c.shiftedKeys);
    }
    // Every row has words, and no words carry a symbol speech may skip.
    for (const KeyTableRow& row : KeyTable()) {
        EXPECT_FALSE(LegendWords(row).empty()) << row.legend;
        // The shifted words may be empty only where the row has no shifted legend, as with Delete,
        // Esc, F and U above.
        EXPECT_EQ(ShiftedLegendWords(row).empty(), *row.shiftedLegend == '\0') << row.legend;
        for (const std::string& words : {LegendWords(row), ShiftedLegendWords(row),
                                         SpokenKeyWords(row), SpokenShiftedKeyWords(row)}) {
            for (const char c : words) {
                // Only letters, digits and spaces pass, so "F then asterisk" does and "F then *"
                // does not. The cast is needed because isalnum is undefined for a negative char,
                // which a byte of a UTF-8 symbol can be.
                EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == ' ')
                    << row.legend << ": " << words;
            }
        }
    }
}

TEST(KeyTable, KeyboardDescriptionsForScreenReaders) {
    // The part after the semicolon appears only for a key with a shifted function, so F has none.
    // Unlike the faceplate hint, the text for 7 leaves out the numeric pad key.
    const struct {
        int code;
        const char* description;
    } cases[] = {
        {key::kExp, "keyboard X; shifted: natural logarithm, keyboard F then X"},
        {key::kSeven, "keyboard 7; shifted: fixed display, keyboard F then 7"},
        {key::kShift, "keyboard F"},
        {key::kBackspace,
         "keyboard Backspace; shifted: clear x, keyboard F then Backspace, or Delete"},
        {key::kEnterLowerHalf, ""},
        {0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyboardDescription(c.code), c.description) << c.code;
}

}  // namespace
}  // namespace rpn
