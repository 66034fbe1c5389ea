// Keys read from the terminal in the key mode.

#include <gtest/gtest.h>

#include <curses.h>

#include "cli/terminal/key_map.h"
#include "engine/key_codes.h"

namespace rpn::cli {
namespace {

using Kind = TerminalKey::Kind;

// Fixes which calculator action a terminal input leads to. Characters and curses key codes go
// through MapTerminalKey, which also takes the codes the terminal gave its numeric pad; the last
// byte of a pad sequence goes through MapNumericPadFinal. Both answer with a TerminalKey, and an
// input that means nothing gives the default one, which the tests compare as a whole value.
constexpr TerminalKey Press(int code) { return {Kind::Key, {KeyActionKind::Press, code}}; }
constexpr TerminalKey kClearEntry{Kind::Key, {KeyActionKind::ClearEntry, key::kBackspace}};
constexpr TerminalKey kClearAll{Kind::Key, {KeyActionKind::ClearAll, key::kPlus}};
constexpr TerminalKey kQuit{Kind::Quit, {}};

TEST(KeyMap, KeysOfTheKeyTableAndTheRest) {
    // Six codes above KEY_MAX, where none of the library's own keys lie, in the order plus, minus,
    // multiply, divide, point, zero.
    const NumericPadCodes pad{KEY_MAX + 10, KEY_MAX + 11, KEY_MAX + 12,
                              KEY_MAX + 13, KEY_MAX + 14, KEY_MAX + 15};
    const struct {
        int ch;
        TerminalKey expected;
    } cases[] = {
        {'0', Press(key::kZero)},
        {'9', Press(key::kNine)},
        {'.', Press(key::kPoint)},
        {'\r', Press(key::kEnter)},
        {'\n', Press(key::kEnter)},
        {KEY_ENTER, Press(key::kEnter)},
        {127, Press(key::kBackspace)},
        {'\b', Press(key::kBackspace)},
        {KEY_BACKSPACE, Press(key::kBackspace)},
        {' ', Press(key::kChs)},
        {'f', Press(key::kShift)},
        {'F', Press(key::kShift)},
        {'e', Press(key::kEex)},
        {'E', Press(key::kEex)},
        {KEY_DC, kClearEntry},
        {27, kClearAll},
        {'+', Press(key::kPlus)},
        {'-', Press(key::kMinus)},
        {'*', Press(key::kMultiply)},
        {'/', Press(key::kDivide)},
        {'s', Press(key::kSin)},
        {'S', Press(key::kSin)},
        {'w', Press(key::kSwap)},
        {'x', Press(key::kExp)},
        {'l', Press(key::kLastX)},
        {'q', kQuit},
        {'Q', kQuit},
        {4, kQuit},  // Ctrl+D
        {KEY_MAX + 10, Press(key::kPlus)},
        {KEY_MAX + 11, Press(key::kMinus)},
        {KEY_MAX + 12, Press(key::kMultiply)},
        {KEY_MAX + 13, Press(key::kDivide)},
        {KEY_MAX + 14, Press(key::kPoint)},
        {KEY_MAX + 15, Press(key::kZero)},
        // Keys that press nothing.
        {'z', {}},
        {'a', {}},
        {',', {}},
        {'%', {}},
        {3, {}},
        {0, {}},
        {-1, {}},
        {0xE9, {}},  // a byte of a UTF-8 character
        {KEY_UP, {}},
        {KEY_F(1), {}},
        {KEY_RESIZE, {}},
        {KEY_MAX + 99, {}},
        {0x10FFFF, {}},
    };
    // Comparing kind and action together also tells apart keys that share a code: Esc and "+" both
    // carry kPlus, but only "+" presses it.
    for (const auto& c : cases) {
        const TerminalKey got = MapTerminalKey(c.ch, pad);
        EXPECT_EQ(got, c.expected) << "ch " << c.ch << " gave kind " << static_cast<int>(got.kind)
                                   << " code " << got.action.code;
    }
}

TEST(KeyMap, UnnamedNumericPadCodesMatchNothing) {
    const NumericPadCodes none;
    // With no pad codes named, neither a code just above KEY_MAX nor 0 may match by accident,
    // whatever the unset members hold.
    EXPECT_EQ(MapTerminalKey(KEY_MAX + 1, none), TerminalKey{});
    EXPECT_EQ(MapTerminalKey(0, none), TerminalKey{});
}

TEST(KeyMap, NumericPadSequencesTheDescriptionLeavesOut) {
    EXPECT_EQ(MapNumericPadFinal('k'), Press(key::kPlus));
    EXPECT_EQ(MapNumericPadFinal('m'), Press(key::kMinus));
    EXPECT_EQ(MapNumericPadFinal('j'), Press(key::kMultiply));
    EXPECT_EQ(MapNumericPadFinal('o'), Press(key::kDivide));
    EXPECT_EQ(MapNumericPadFinal('n'), Press(key::kPoint));
    EXPECT_EQ(MapNumericPadFinal('M'), Press(key::kEnter));
    // The digits run from "p" for 0 to "y" for 9, in the order of the character codes.
    EXPECT_EQ(MapNumericPadFinal('p'), Press(key::kZero));
    EXPECT_EQ(MapNumericPadFinal('y'), Press(key::kNine));
    // Finals of other keys, such as "A" for the up arrow and "P" for F1, and ERR when no byte
    // came. The letters are made ints because the list needs one type and ERR is an int.
    for (int final : {int{'A'}, int{'B'}, int{'P'}, int{'z'}, int{'l'}, ERR, 0}) {
        EXPECT_EQ(MapNumericPadFinal(final), TerminalKey{}) << final;
    }
}

TEST(KeyMap, LetterKeysReachTheirKeysAndTheirHelpFitsEightyColumns) {
    std::string letters;
    for (const KeyTableRow* row : LetterKeys()) {
        letters += row->typed;
        EXPECT_EQ(MapTerminalKey(row->typed, {}), (TerminalKey{Kind::Key, row->action}));
    }
    // The terminal's letters of old, and E for EEX.
    EXPECT_EQ(letters, "xdsctirewl");
    for (bool shifted : {false, true}) {
        const std::string help = LetterKeyHelp(shifted);
        // Past 80 characters the line would not fit an 80-column screen, and "q quit", at its end,
        // would be cut first.
        EXPECT_LE(help.size(), 80u) << help;
        EXPECT_TRUE(help.ends_with("q quit")) << help;
    }
    EXPECT_TRUE(LetterKeyHelp(false).starts_with("x e^x  d 10^x  s SIN")) << LetterKeyHelp(false);
    EXPECT_TRUE(LetterKeyHelp(true).starts_with("x LN  d LOG  s ASIN")) << LetterKeyHelp(true);
    // Undo and Redo: u and y in either case, shown on a line of their own.
    for (int ch : {'u', 'U'}) {
        // The code is 0, as no calculator key is pressed.
        EXPECT_EQ(MapTerminalKey(ch, {}), (TerminalKey{Kind::Key, {KeyActionKind::Undo, 0}}));
    }
    for (int ch : {'y', 'Y'}) {
        EXPECT_EQ(MapTerminalKey(ch, {}), (TerminalKey{Kind::Key, {KeyActionKind::Redo, 0}}));
    }
    EXPECT_EQ(HistoryKeyHelp(), "u UNDO  y REDO");
}

}  // namespace
}  // namespace rpn::cli
