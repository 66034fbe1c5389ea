/*
 * Drives a Calculator through its keyboard and menu calls and checks the stack, registers and
 * display afterwards. On the keyboard side a virtual key, typed character or named key finds a
 * table row, the row gives an action and the calculator carries it out; the menu tests call store,
 * recall, copy and cut directly between key presses. Tests that use a calculator begin with
 * Cleared(), so the expected values follow from the keys sent.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/key_table.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

// The keys of the virtual-key table keep their codes; the main row's + - /
// (187, 189, 191) are reached by what they type, not by code.
TEST(Keyboard, VirtualKeyTable) {
    struct Row {
        uint32_t vk;
        int code;
    };
    // An expected 0 means no press. That includes 83 and 88, the codes of S and X, which are found
    // by the typed character instead. Code 0 must not match the unused slots of a row.
    for (auto [vk, code] :
         {Row{48, kZero},   Row{49, kOne},     Row{53, kFive},     Row{57, kNine},
          Row{96, kZero},   Row{99, kThree},   Row{105, kNine},    Row{106, kMultiply},
          Row{107, kPlus},  Row{109, kMinus},  Row{110, kPoint},   Row{111, kDivide},
          Row{190, kPoint}, Row{13, kEnter},   Row{8, kBackspace}, Row{32, kChs},
          Row{70, kShift},  Row{69, kEex},     Row{187, 0},        Row{189, 0},
          Row{191, 0},      Row{108, 0},       Row{83, 0},         Row{88, 0},
          Row{0, 0},        Row{0xFFFFFFFF, 0}}) {
        const KeyAction action = ActionOf(KeyForVirtualKey(vk));
        EXPECT_EQ(action.kind == KeyActionKind::Press ? action.code : 0, code) << vk;
    }
    EXPECT_EQ(ActionOf(KeyForVirtualKey(kVirtualKeyDelete)).kind, KeyActionKind::ClearEntry);
    EXPECT_EQ(ActionOf(KeyForVirtualKey(kVirtualKeyEscape)).kind, KeyActionKind::ClearAll);
}

TEST(Keyboard, KeysActAndCurrentKeyEndsZero) {
    Calculator calc = Cleared();
    // 3, Enter, numeric pad 4, numeric pad plus: 3 + 4 = 7.
    for (uint32_t vk : {51u, 13u, 100u, 107u}) calc.KeyboardKey(vk);
    EXPECT_EQ(calc.RegX, 7);
    EXPECT_EQ(calc.CurrentKey, 0);
    // The main row as typed on a laptop: 3 Return 4 *, then 2 /, then s.
    calc = Cleared();
    calc.KeyboardAction(ActionOf(KeyForTyped(U'3')));
    calc.KeyboardAction(ActionOf(KeyForNamed(NamedKey::Return)));
    // 3 times 4 is 12, and 12 divided by 2 is 6.
    for (char32_t typed : std::u32string_view(U"4*2/")) {
        calc.KeyboardAction(ActionOf(KeyForTyped(typed)));
    }
    EXPECT_EQ(calc.RegX, 6);
    calc.CurrentKey = kSeven;
    calc.KeyboardAction(KeyAction{});
    EXPECT_EQ(calc.CurrentKey, 0) << "an unmapped key still cancels a held tap";
    EXPECT_EQ(calc.RegX, 6);
}

TEST(Keyboard, DeleteClearsXAndRebuildsTheLine) {
    Calculator calc = Cleared();
    calc.DisplayMode = u"FIX";
    calc.DisplayPrecision = 2;
    // Leaves 5 in Y and 6 being keyed in X. Delete must clear X alone and turn the lift off, so
    // that the next number replaces the zero. The display text holds no point: " 000" is the sign
    // column, 0 and two decimals.
    Press(calc, {kFive, kEnter, kSix});
    calc.KeyboardKey(kVirtualKeyDelete);
    EXPECT_EQ(calc.RegX, 0);
    EXPECT_EQ(calc.RegY, 5);
    EXPECT_FALSE(calc.AutoLift);
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 000");
}

TEST(Keyboard, EscapeClearsAllButLeavesAPendingStore) {
    Calculator calc = Cleared();
    calc.DisplayMode = u"FIX";
    // The root of 9 leaves 9 in last X, then 5 is stored in register 7, and the final F 0 leaves a
    // second store waiting for its register.
    Press(calc, {kNine, kSqrt, kFive, kShift, kZero, kSeven, kShift, kZero});
    calc.KeyboardKey(kVirtualKeyEscape);
    EXPECT_EQ(calc.RegX, 0);
    EXPECT_EQ(calc.RegY, 0);
    EXPECT_EQ(calc.RegS[7], 0);
    EXPECT_EQ(calc.RegLstX, 9);
    EXPECT_EQ(ToUtf8(calc.SuperMode), "STO");
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 0000000 00");
    EXPECT_EQ(calc.DecimalLocation, 3);
    // Set to something other than 0 so that storing the cleared X can be seen.
    calc.RegS[3] = 5;
    Press(calc, {kThree});
    EXPECT_EQ(calc.RegS[3], 0) << "the pending store takes the cleared X";
    EXPECT_EQ(ToUtf8(calc.SuperMode), "");
}

TEST(MenuCommands, StoreEndsEntryAndTheNextNumberLifts) {
    Calculator calc = Cleared();
    // The trailing F leaves function mode on, so the store has to end that as well as the entry of
    // 42.
    Press(calc, {kOne, kEnter, kFour, kTwo, kShift});
    calc.StoreRegister(3);
    EXPECT_EQ(calc.RegS[3], 42);
    EXPECT_EQ(calc.RegX, 42);
    EXPECT_EQ(calc.RegY, 1);
    EXPECT_FALSE(calc.EntryMode);
    EXPECT_FALSE(calc.FunctionMode);
    Press(calc, {kFive});
    EXPECT_EQ(calc.RegY, 42) << "the stored number stays, as after any other key but ENTER";
}

TEST(MenuCommands, RecallLiftsEvenAfterClx) {
    Calculator calc = Cleared();
    calc.RegS[3] = 8;
    // 7 ENTER puts 7 in X and Y, CLX makes X 0 with the lift off, and F 0 leaves a store pending.
    // The recall lifts all the same, giving 8, 0, 7, and drops the pending store.
    Press(calc, {kSeven, kEnter, kShift, kBackspace, kShift, kZero});
    calc.RecallRegister(3);
    EXPECT_EQ(calc.RegX, 8);
    EXPECT_EQ(calc.RegY, 0);
    EXPECT_EQ(calc.RegZ, 7);
    EXPECT_EQ(ToUtf8(calc.SuperMode), "");
}

TEST(MenuCommands, CopyDuringEntryLeavesTheEntryGoing) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kTwo, kPoint, kFive});
    EXPECT_EQ(calc.CopyText(), "12.5");
    EXPECT_TRUE(calc.EntryMode);
    // The 6 joins the digits already keyed, giving 12.56; had copying ended the entry, it would
    // have started a new number.
    Press(calc, {kSix, kEnter});
    EXPECT_EQ(calc.RegX, 12.56);
}

TEST(MenuCommands, CutClearsXAndTheLift) {
    Calculator calc = Cleared();
    Press(calc, {kSeven, kEnter, kSeven});
    EXPECT_EQ(calc.CutText(), "7");
    EXPECT_EQ(calc.RegX, 0);
    Press(calc, {kTwo});
    EXPECT_EQ(calc.RegX, 0) << "entry has started";
    Press(calc, {kEnter});
    EXPECT_EQ(calc.RegY, 2);
    // Z shows that the cut turned the lift off: with it on, keying 2 would have lifted the 0, and
    // Z would be 0 after ENTER.
    EXPECT_EQ(calc.RegZ, 7);
}

}  // namespace
}  // namespace rpn
