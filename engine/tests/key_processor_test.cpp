/*
 * Checks what key presses do to the stack, the registers, the modes and the prefixes. Most tests
 * start from a cleared calculator, press keys and compare the registers exactly. A number being
 * typed is held in the entry texts and reaches X when another key ends the entry, so tests that
 * stop during entry look at those texts or at EntryValue. AutoLift is the state that links one key
 * to the next: it decides whether the next number pushes X up or replaces it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scientific.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

struct Stack {
    double x, y, z, t;
};

// Compares exactly, with no tolerance, which suits the whole numbers and short binary fractions
// used here.
void ExpectStack(const Calculator& calc, Stack s) {
    EXPECT_EQ(calc.RegX, s.x);
    EXPECT_EQ(calc.RegY, s.y);
    EXPECT_EQ(calc.RegZ, s.z);
    EXPECT_EQ(calc.RegT, s.t);
}

// The sum 7 is left with the lift enabled, so keying 5 moves it to Y. ENTER then copies the 5 and
// pushes the 7 on to Z.
TEST(StackLift, OperationsDropAndTheNextNumberLifts) {
    Calculator calc = Cleared();
    Press(calc, {kThree, kEnter, kFour, kPlus});
    ExpectStack(calc, {7, 0, 0, 0});
    Press(calc, {kFive});
    Press(calc, {kEnter});
    ExpectStack(calc, {5, 5, 7, 0});
}

// ENTER leaves 3 in both X and Y and turns the lift off. The 4 therefore replaces the copy in X,
// and the second ENTER gives 4, 4, 3.
TEST(StackLift, EnterLetsTheNextNumberOverwriteX) {
    Calculator calc = Cleared();
    Press(calc, {kThree, kEnter, kFour, kEnter});
    ExpectStack(calc, {4, 4, 3, 0});
}

// A key sequence written as a person reads it: numbers are keyed digit by
// digit, "sto:N", "rcl:N" and "paste:TEXT" are the menu commands, the rest are
// key names (F and the key for the shifted ones).
void Perform(Calculator& calc, std::string_view sequence) {
    // Built once and shared by the calls. A shifted function is listed as two presses, F and its
    // key, so it takes the same path as on the keypad.
    static const std::map<std::string_view, std::vector<int>> kKeys = {
        {"ENTER", {kEnter}},         {"+", {kPlus}},
        {"-", {kMinus}},             {"*", {kMultiply}},
        {"/", {kDivide}},            {"x<>y", {kSwap}},
        {"CHS", {kChs}},             {"LSTx", {kLastX}},
        {"F", {kShift}},             {"CLX", {kShift, kBackspace}},
        {"PI", {kShift, kEex}},      {"RAN#", {kShift, kEnter}},
        {"%", {kShift, kDivide}},    {"Rv", {kShift, kSwap}},
        {"R^", {kShift, kChs}},      {"y^x", {kShift, kReciprocal}},
        {"STO", {kShift, kZero}},    {"RCL", {kShift, kPoint}},
        {"FIX", {kShift, kSeven}},   {"DEG", {kShift, kFour}},
        {"SQRT", {kSqrt}},
    };
    // Indexed by the digit, so nothing here relies on the codes of the digit keys being
    // consecutive.
    static constexpr int kDigits[] = {kZero, kOne, kTwo,   kThree, kFour,
                                      kFive, kSix, kSeven, kEight, kNine};
    std::istringstream words{std::string(sequence)};
    for (std::string word; words >> word;) {
        // The menu commands call the calculator directly, with no prefix armed and no key pressed.
        // One digit is read after the colon.
        if (word.starts_with("sto:")) {
            calc.StoreRegister(word[4] - '0');
        } else if (word.starts_with("rcl:")) {
            calc.RecallRegister(word[4] - '0');
        } else if (word.starts_with("paste:")) {
            (void)calc.PasteText(Widen(word.substr(6)), DecimalMark::kPoint);
        } else if (auto key = kKeys.find(word); key != kKeys.end()) {
            for (int code : key->second) calc.PressKey(code);
        } else {
            // A word that is no command or key name is keyed character by character. This is also
            // how the 5 in "STO 5" meets the pending prefix.
            for (char c : word) {
                // A misspelt name fails here instead of being skipped. The assertion leaves
                // Perform only; the calling test goes on.
                ASSERT_TRUE(c == '.' || (c >= '0' && c <= '9')) << word;
                calc.PressKey(c == '.' ? kPoint : kDigits[c - '0']);
            }
        }
    }
}

// What a sequence leaves; nullopt where the row does not care.
struct LiftCase {
    std::string_view keys;
    double x;
    std::optional<double> y, z, t, lastX;
    bool autoLift;
};

// After ENTER and CLX a number keyed replaces X; after any other key that
// leaves a value in X it pushes X up. Mode keys leave the choice as it was.
TEST(StackLift, ClassicRpnSequences) {
    const double pi = PiConstant;
    // PI and RCL push the stack even right after ENTER: "5 ENTER PI 2" ends with 2, pi, 5, 5. CHS
    // depends on the entry: in "4 CHS 5" it signs the number being typed, which becomes -45, but
    // after "5 ENTER" it negates X and enables the lift, so the 3 pushes -5 to Y and the sum is
    // -2. After the division by zero the lift is off, and the 5 replaces the 0 in X.
    const LiftCase cases[] = {
        {"7 sto:5 5.74 ENTER rcl:5 0.9 y^x", std::pow(7, 0.9), 5.74, 5.74, 5.74, 0.9, true},
        {"7 STO 5 5.74 ENTER RCL 5 0.9 y^x", std::pow(7, 0.9), 5.74, 5.74, 5.74, 0.9, true},
        {"3 ENTER 4 x<>y 5 +", 8, 4, 0, 0, 5, true},
        {"3 ENTER PI 2 *", 2 * pi, 3, 3, 3, 2, true},
        {"5 ENTER PI 2", 2, pi, 5, 5, 0, true},
        {"3 ENTER 4 STO 1 5 +", 9, 3, 0, 0, 5, true},
        {"3 ENTER 4 sto:1 5 +", 9, 3, 0, 0, 5, true},
        {"5 ENTER CHS 3 +", -2, 5, 0, 0, 3, true},
        {"3 ENTER 5 FIX 2 *", 15, 0, 0, 0, 5, true},
        {"3 ENTER DEG 4", 4, 3, 0, 0, 0, false},
        {"3 ENTER F F 4", 4, 3, 0, 0, 0, false},
        {"3 ENTER 7 +", 10, 0, 0, 0, 7, true},
        {"3 ENTER 4 + LSTx 2 *", 8, 7, 0, 0, 2, true},
        {"2 ENTER 3 * 5 LSTx", 3, 5, 6, 0, 3, true},
        {"200 ENTER 15 % 2", 2, 30, 200, 0, 15, true},
        {"3 ENTER 4 Rv 5", 5, 3, 0, 0, 0, true},
        {"1 ENTER 2 ENTER 3 ENTER 4 R^ 5", 5, 1, 4, 3, 0, true},
        {"3 ENTER RAN# 2", 2, std::nullopt, 3, 3, 3, true},
        {"3 ENTER paste:7 2 +", 9, 3, 3, 3, 2, true},
        {"7 STO 3 CLX RCL 3", 7, 0, 0, 0, 0, true},
        {"3 ENTER 4 CLX 5 +", 8, 0, 0, 0, 5, true},
        {"3 ENTER 4 CHS 5 +", -42, 0, 0, 0, -45, true},
        {"1 ENTER 0 / 5", 5, 0, 0, 0, 0, false},
        {"1 ENTER 0 / SQRT", 0, 0, 0, 0, 0, true},
    };
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Calculator calc = Cleared();
        Perform(calc, c.keys);
        // Some sequences end while a number is being typed, and that number is not in X yet.
        EXPECT_EQ(calc.EntryMode ? calc.EntryValue() : calc.RegX, c.x);
        if (c.y) {
            EXPECT_EQ(calc.RegY, *c.y);
        }
        if (c.z) {
            EXPECT_EQ(calc.RegZ, *c.z);
        }
        if (c.t) {
            EXPECT_EQ(calc.RegT, *c.t);
        }
        if (c.lastX) {
            EXPECT_EQ(calc.RegLstX, *c.lastX);
        }
        EXPECT_EQ(calc.AutoLift, c.autoLift);
    }
}

// Lifting copies X into Y and loses the old T, here 9. Dropping moves Z and T down, keeps T where
// it was and enables the lift, even if it was off before.
TEST(StackLift, LiftStackAndDropStack) {
    Calculator calc = Cleared();
    calc.RegX = 1, calc.RegY = 2, calc.RegZ = 3, calc.RegT = 9;
    calc.LiftStack();
    ExpectStack(calc, {1, 1, 2, 3});
    calc.AutoLift = false;
    calc.RegZ = 3, calc.RegT = 4;
    calc.DropStack();
    EXPECT_EQ(calc.RegY, 3);
    EXPECT_EQ(calc.RegZ, 4);
    EXPECT_EQ(calc.RegT, 4);
    EXPECT_TRUE(calc.AutoLift);
}

// 15 percent of 200 is 30. Unlike the other two-number operations it does not drop the stack, so
// the base stays in Y for a following plus or minus.
TEST(KeyProcessor, PercentKeepsY) {
    Calculator calc = Cleared();
    Press(calc, {kTwo, kZero, kZero, kEnter, kOne, kFive, kShift, kDivide});
    EXPECT_EQ(calc.RegX, 30);
    EXPECT_EQ(calc.RegY, 200);
    EXPECT_EQ(calc.RegLstX, 15);
}

// The 4 is still being typed when the roll starts, so it has to be taken into X first. The stack
// 4, 3, 2, 1 then turns into 1, 4, 3, 2.
TEST(KeyProcessor, RollUpTakesTheNumberBeingKeyed) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kEnter, kTwo, kEnter, kThree, kEnter, kFour, kShift, kChs});
    ExpectStack(calc, {1, 4, 3, 2});
}

TEST(KeyProcessor, RollDownAndExchange) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kEnter, kTwo, kEnter, kThree, kEnter, kFour, kShift, kSwap});
    ExpectStack(calc, {3, 2, 1, 4});
    Press(calc, {kSwap});
    ExpectStack(calc, {2, 3, 1, 4});
}

// Recalling the last X ends the entry of 5 and pushes it to Y, above the product 6.
TEST(KeyProcessor, LastXDuringEntry) {
    Calculator calc = Cleared();
    Press(calc, {kTwo, kEnter, kThree, kMultiply});
    EXPECT_EQ(calc.RegLstX, 3);
    Press(calc, {kFive, kLastX});
    ExpectStack(calc, {3, 5, 6, 0});
}

// The drop happens before the error is shown, so 9 has already come down to Y when the infinity in
// X is replaced by 0. With the lift off, keying 2 leaves Y alone.
TEST(KeyProcessor, DivisionByZeroShowsInfinityAfterTheDrop) {
    Calculator calc = Cleared();
    Press(calc, {kNine, kEnter, kFive, kEnter, kZero, kDivide});
    EXPECT_EQ(ToUtf8(calc.DisplayText), "ERROR: Inf");
    EXPECT_EQ(calc.RegX, 0);
    EXPECT_EQ(calc.RegY, 9);
    EXPECT_FALSE(calc.AutoLift);
    Press(calc, {kTwo});
    EXPECT_EQ(calc.RegY, 9);
    EXPECT_EQ(calc.RegX, 0) << "entry has started";
}

TEST(KeyProcessor, PowerAndSquare) {
    Calculator calc = Cleared();
    Press(calc, {kTwo, kEnter, kOne, kZero, kShift, kReciprocal});
    EXPECT_EQ(calc.RegX, 1024);
    Press(calc, {kShift, kSqrt});
    EXPECT_EQ(calc.RegX, 1048576);
    EXPECT_EQ(calc.RegLstX, 1024);
}

// A pending STO does not survive another F, whereas the shift itself is then on.
TEST(Prefixes, ShiftTogglesAndStoKeepsNothingAfterF) {
    Calculator calc = Cleared();
    Press(calc, {kShift, kShift});
    EXPECT_FALSE(calc.FunctionMode);
    Press(calc, {kShift, kZero, kShift});
    EXPECT_TRUE(calc.FunctionMode);
    EXPECT_EQ(ToUtf8(calc.SuperMode), "");
}

// HYP has to outlast F, or the inverse hyperbolic functions could not be keyed: HYP, F, sine gives
// the inverse. A digit cancels HYP but is still typed as a digit.
TEST(Prefixes, HypSurvivesTheShift) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kShift, kLastX, kShift, kSin});
    EXPECT_DOUBLE_EQ(calc.RegX, ArcSinh(1.0));
    EXPECT_EQ(ToUtf8(calc.SuperMode), "");
    Press(calc, {kShift, kLastX, kFive});
    EXPECT_EQ(ToUtf8(calc.Integer), "5");
    EXPECT_EQ(ToUtf8(calc.SuperMode), "");
    Press(calc, {kShift, kLastX, kSin});
    EXPECT_DOUBLE_EQ(calc.RegX, std::sinh(5.0));
}

// After STO the plus key just adds and nothing is stored. The point means register 0 outside
// entry; while 1 is being typed it is the decimal point, so register 0 keeps its 7 and the entry
// goes on to 1.5.
TEST(Prefixes, StoreOnlyWithADigitOrAPointOutsideEntry) {
    Calculator calc = Cleared();
    Press(calc, {kFour, kEnter, kThree, kShift, kZero, kPlus});
    EXPECT_EQ(calc.RegX, 7);
    EXPECT_EQ(calc.RegS[0], 0);
    Press(calc, {kShift, kZero, kPoint});
    EXPECT_EQ(calc.RegS[0], 7);
    EXPECT_TRUE(calc.DecimalMode);
    EXPECT_FALSE(calc.EntryMode);
    Press(calc, {kOne, kShift, kZero, kPoint, kFive});
    EXPECT_EQ(calc.RegS[0], 7);
    Press(calc, {kEnter});
    EXPECT_EQ(calc.RegX, 1.5);
    Press(calc, {kShift, kZero, kNine, kShift, kPoint, kNine});
    ExpectStack(calc, {1.5, 1.5, 1.5, 7});
    EXPECT_EQ(calc.RegS[9], 1.5);
}

// ENG with 1 is refused, so the mode stays SCI 6, but the prefix is used up all the same. Choosing
// a mode does not end an entry. Outside entry the point stands for precision 0.
TEST(Prefixes, DisplayModesAndTheRefusedEngPrecisions) {
    Calculator calc = Cleared();
    Press(calc, {kShift, kNine, kOne});
    EXPECT_EQ(calc.ModeTag(), u"SCI.6");
    EXPECT_EQ(ToUtf8(calc.SuperMode), "");
    Press(calc, {kFour, kTwo, kShift, kSeven, kNine});
    EXPECT_EQ(calc.ModeTag(), u"FIX.9");
    EXPECT_TRUE(calc.EntryMode);
    EXPECT_EQ(ToUtf8(calc.Integer), "42");
    Press(calc, {kShift, kEight, kPoint});
    EXPECT_EQ(calc.ModeTag(), u"FIX.9") << "during entry the point is only a point";
    EXPECT_EQ(calc.DecimalLocation, 4);
    Press(calc, {kEnter, kShift, kEight, kPoint});
    EXPECT_EQ(calc.ModeTag(), u"SCI.0");
}

// STO is armed first, so these codes are seen to drop a pending prefix too, while stack and line
// stay as they were.
TEST(Prefixes, NoKeyAndTheLowerHalfOfEnterOnlyClearTheShift) {
    for (int code : {0, 26, 31, -7}) {
        Calculator calc = Cleared();
        Press(calc, {kFive, kEnter, kShift, kZero});
        calc.PressKey(code);
        EXPECT_FALSE(calc.FunctionMode) << code;
        EXPECT_EQ(ToUtf8(calc.SuperMode), "") << code;
        ExpectStack(calc, {5, 5, 0, 0});
        EXPECT_EQ(ToUtf8(calc.DisplayText), " 5000000 00");
    }
}

TEST(Prefixes, AngleKeysDoNotEndEntry) {
    Calculator calc = Cleared();
    Press(calc, {kSeven, kShift, kFive});
    EXPECT_EQ(ToUtf8(calc.AngleMode), "RAD");
    EXPECT_TRUE(calc.EntryMode);
    Press(calc, {kEight});
    EXPECT_EQ(ToUtf8(calc.Integer), "78");
}

// Keys FIX 2, stores 3 in register 5 and adds 4 before clearing, so that both what is wiped and
// what is kept held something other than their defaults.
TEST(ClearKeys, ClrKeepsLastXAndModes) {
    Calculator calc = Cleared();
    Press(calc, {kShift, kSeven, kTwo, kThree, kShift, kZero, kFive, kEnter, kFour, kPlus});
    Press(calc, {kShift, kPlus});
    ExpectStack(calc, {0, 0, 0, 0});
    EXPECT_EQ(calc.RegS[5], 0);
    EXPECT_EQ(calc.RegLstX, 4);
    EXPECT_EQ(calc.ModeTag(), u"FIX.2");
    EXPECT_TRUE(calc.AutoLift);
}

// Goes further than the clear-all key: display mode, angle mode and the two settings return to
// their defaults as well. The line is laid out anew, with no further call needed.
TEST(ClearKeys, ResetStateKeepsOnlyLastX) {
    Calculator calc = Cleared();
    Press(calc, {kNine, kSqrt, kShift, kSeven, kTwo, kShift, kSix});
    calc.bAudibleClicks = true;
    calc.Brightness = -3;
    calc.ResetState();
    EXPECT_EQ(calc.RegLstX, 9);
    EXPECT_EQ(calc.RegX, 0);
    EXPECT_EQ(calc.ModeTag(), u"SCI.6");
    EXPECT_EQ(ToUtf8(calc.AngleMode), "DEG");
    EXPECT_FALSE(calc.bAudibleClicks);
    EXPECT_EQ(calc.Brightness, 0);
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 0000000 00");
    EXPECT_EQ(calc.DecimalLocation, 3);
}

}  // namespace
}  // namespace rpn
