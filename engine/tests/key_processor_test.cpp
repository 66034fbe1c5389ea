#include <gtest/gtest.h>

#include <cmath>

#include "engine/scientific.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

struct Stack {
    double x, y, z, t;
};

void ExpectStack(const Calculator& calc, Stack s) {
    EXPECT_EQ(calc.RegX, s.x);
    EXPECT_EQ(calc.RegY, s.y);
    EXPECT_EQ(calc.RegZ, s.z);
    EXPECT_EQ(calc.RegT, s.t);
}

TEST(StackLift, OperationsDropAndTheNextNumberLifts) {
    Calculator calc = Cleared();
    Press(calc, {kThree, kEnter, kFour, kPlus});
    ExpectStack(calc, {7, 0, 0, 0});
    Press(calc, {kFive});
    Press(calc, {kEnter});
    ExpectStack(calc, {5, 5, 7, 0});
}

TEST(StackLift, EnterLetsTheNextNumberOverwriteX) {
    Calculator calc = Cleared();
    Press(calc, {kThree, kEnter, kFour, kEnter});
    ExpectStack(calc, {4, 4, 3, 0});
}

TEST(StackLift, RecallsLiftAlwaysButKeepTheLiftFlag) {
    Calculator calc = Cleared();
    Press(calc, {kFive, kEnter, kShift, kEex, kTwo, kEnter});
    ExpectStack(calc, {2, 2, 5, 5});
}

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

TEST(KeyProcessor, PercentKeepsY) {
    Calculator calc = Cleared();
    Press(calc, {kTwo, kZero, kZero, kEnter, kOne, kFive, kShift, kDivide});
    EXPECT_EQ(calc.RegX, 30);
    EXPECT_EQ(calc.RegY, 200);
    EXPECT_EQ(calc.RegLstX, 15);
}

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

TEST(KeyProcessor, LastXDuringEntry) {
    Calculator calc = Cleared();
    Press(calc, {kTwo, kEnter, kThree, kMultiply});
    EXPECT_EQ(calc.RegLstX, 3);
    Press(calc, {kFive, kLastX});
    ExpectStack(calc, {3, 5, 6, 0});
}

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

TEST(Prefixes, ShiftTogglesAndStoKeepsNothingAfterF) {
    Calculator calc = Cleared();
    Press(calc, {kShift, kShift});
    EXPECT_FALSE(calc.FunctionMode);
    Press(calc, {kShift, kZero, kShift});
    EXPECT_TRUE(calc.FunctionMode);
    EXPECT_EQ(ToUtf8(calc.SuperMode), "");
}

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
