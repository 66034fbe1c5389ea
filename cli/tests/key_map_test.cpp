// Keys read from the terminal in the key mode.

#include <gtest/gtest.h>

#include <curses.h>

#include "cli/terminal/key_map.h"
#include "engine/key_codes.h"

namespace rpn::cli {
namespace {

using Kind = TerminalKey::Kind;

TEST(KeyMap, KeysOfTheKeyboardTableAndTheRest) {
    const NumericPadCodes pad{KEY_MAX + 10, KEY_MAX + 11, KEY_MAX + 12,
                              KEY_MAX + 13, KEY_MAX + 14, KEY_MAX + 15};
    const struct {
        int ch;
        TerminalKey expected;
    } cases[] = {
        {'0', {Kind::Keyboard, 48}},
        {'9', {Kind::Keyboard, 57}},
        {'.', {Kind::Keyboard, 190}},
        {'\r', {Kind::Keyboard, 13}},
        {'\n', {Kind::Keyboard, 13}},
        {KEY_ENTER, {Kind::Keyboard, 13}},
        {127, {Kind::Keyboard, 8}},
        {'\b', {Kind::Keyboard, 8}},
        {KEY_BACKSPACE, {Kind::Keyboard, 8}},
        {' ', {Kind::Keyboard, 32}},
        {'f', {Kind::Keyboard, 70}},
        {'F', {Kind::Keyboard, 70}},
        {'e', {Kind::Keyboard, 69}},
        {'E', {Kind::Keyboard, 69}},
        {KEY_DC, {Kind::Keyboard, 46}},
        {27, {Kind::Keyboard, 27}},
        {'+', {Kind::Keypad, key::kPlus}},
        {'-', {Kind::Keypad, key::kMinus}},
        {'*', {Kind::Keypad, key::kMultiply}},
        {'/', {Kind::Keypad, key::kDivide}},
        {'s', {Kind::Keypad, key::kSin}},
        {'S', {Kind::Keypad, key::kSin}},
        {'w', {Kind::Keypad, key::kSwap}},
        {'x', {Kind::Keypad, key::kExp}},
        {'l', {Kind::Keypad, key::kLastX}},
        {'q', {Kind::Quit, 0}},
        {'Q', {Kind::Quit, 0}},
        {4, {Kind::Quit, 0}},  // Ctrl+D
        {KEY_MAX + 10, {Kind::Keyboard, 107}},
        {KEY_MAX + 11, {Kind::Keyboard, 109}},
        {KEY_MAX + 12, {Kind::Keyboard, 106}},
        {KEY_MAX + 13, {Kind::Keyboard, 111}},
        {KEY_MAX + 14, {Kind::Keyboard, 110}},
        {KEY_MAX + 15, {Kind::Keyboard, 96}},
        // Keys that press nothing.
        {'z', {}},
        {'a', {}},
        {',', {}},
        {3, {}},
        {0, {}},
        {-1, {}},
        {KEY_UP, {}},
        {KEY_F(1), {}},
        {KEY_RESIZE, {}},
        {KEY_MAX + 99, {}},
        {0x10FFFF, {}},
    };
    for (const auto& c : cases) {
        const TerminalKey got = MapTerminalKey(c.ch, pad);
        EXPECT_EQ(got, c.expected) << "ch " << c.ch << " gave kind " << static_cast<int>(got.kind)
                                   << " value " << got.value;
    }
}

TEST(KeyMap, UnnamedNumericPadCodesMatchNothing) {
    const NumericPadCodes none;
    EXPECT_EQ(MapTerminalKey(KEY_MAX + 1, none), TerminalKey{});
    EXPECT_EQ(MapTerminalKey(0, none), TerminalKey{});
}

TEST(KeyMap, NumericPadSequencesTheDescriptionLeavesOut) {
    EXPECT_EQ(MapNumericPadFinal('k'), (TerminalKey{Kind::Keyboard, 107}));
    EXPECT_EQ(MapNumericPadFinal('m'), (TerminalKey{Kind::Keyboard, 109}));
    EXPECT_EQ(MapNumericPadFinal('j'), (TerminalKey{Kind::Keyboard, 106}));
    EXPECT_EQ(MapNumericPadFinal('o'), (TerminalKey{Kind::Keyboard, 111}));
    EXPECT_EQ(MapNumericPadFinal('n'), (TerminalKey{Kind::Keyboard, 110}));
    EXPECT_EQ(MapNumericPadFinal('M'), (TerminalKey{Kind::Keyboard, 13}));
    EXPECT_EQ(MapNumericPadFinal('p'), (TerminalKey{Kind::Keyboard, 96}));
    EXPECT_EQ(MapNumericPadFinal('y'), (TerminalKey{Kind::Keyboard, 105}));
    for (int final : {int{'A'}, int{'B'}, int{'P'}, int{'z'}, int{'l'}, ERR, 0}) {
        EXPECT_EQ(MapNumericPadFinal(final), TerminalKey{}) << final;
    }
}

TEST(KeyMap, LetterKeysAreFreeAndTheirHelpFitsEightyColumns) {
    for (const LetterKey& letter : LetterKeys()) {
        // A letter of the keyboard table or the quit key would be shadowed.
        EXPECT_EQ(std::string("efq").find(letter.letter), std::string::npos) << letter.letter;
        EXPECT_EQ(MapTerminalKey(letter.letter, {}), (TerminalKey{Kind::Keypad, letter.code}));
    }
    for (bool shifted : {false, true}) {
        const std::string help = LetterKeyHelp(shifted);
        EXPECT_LE(help.size(), 80u) << help;
        EXPECT_TRUE(help.ends_with("q quit")) << help;
    }
}

}  // namespace
}  // namespace rpn::cli
