#include <gtest/gtest.h>

#include "engine/display_marks.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

TEST(NumberEntry, PointMarksTheColumnAfterTheIntegerDigits) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kTwo, kPoint, kFive});
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 125");
    EXPECT_EQ(calc.DecimalLocation, 4);
    EXPECT_EQ(ToUtf8(ReadableMainLine(calc)), " 12.5");
    Press(calc, {kEnter});
    EXPECT_EQ(calc.RegX, 12.5);
    EXPECT_EQ(calc.RegY, 12.5);
}

TEST(NumberEntry, PointFirstStartsZero) {
    Calculator calc = Cleared();
    Press(calc, {kPoint});
    EXPECT_EQ(ToUtf8(calc.Integer), "0");
    EXPECT_EQ(calc.DecimalLocation, 3);
    Press(calc, {kFive, kEnter});
    EXPECT_EQ(calc.RegX, 0.5);
}

TEST(NumberEntry, TenDigitsAtMost) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kNine, kZero, kOne});
    EXPECT_EQ(ToUtf8(calc.Integer), "1234567890");
    calc = Cleared();
    Press(calc,
          {kOne, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kPoint, kOne, kTwo, kThree});
    EXPECT_EQ(ToUtf8(calc.Integer), "12345678");
    EXPECT_EQ(ToUtf8(calc.Fraction), "12");
}

TEST(NumberEntry, ExponentKeepsTheLastTwoDigitsAndBacksOut) {
    Calculator calc = Cleared();
    Press(calc, {kFive, kEex, kOne, kTwo, kThree});
    EXPECT_EQ(ToUtf8(calc.Exponent), "23");
    Press(calc, {kChs, kBackspace});
    EXPECT_EQ(ToUtf8(calc.Exponent), "02");
    Press(calc, {kBackspace});
    EXPECT_EQ(ToUtf8(calc.Exponent), "00");
    Press(calc, {kBackspace});
    EXPECT_FALSE(calc.ExpoMode);
    EXPECT_EQ(ToUtf8(calc.Exponent), "");
    EXPECT_EQ(ToUtf8(calc.ExponentSign), " ");
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 5");
}

TEST(NumberEntry, ChangeSignActsOnTheExponentWhileItIsKeyed) {
    Calculator calc = Cleared();
    Press(calc, {kFive, kEex, kChs, kThree, kChs});
    EXPECT_EQ(ToUtf8(calc.ExponentSign), " ");
    EXPECT_EQ(ToUtf8(calc.IntegerSign), " ");
    Press(calc, {kChs, kEnter});
    EXPECT_EQ(calc.RegX, 0.005);
}

TEST(NumberEntry, BackspaceOverTheLastDigitClearsX) {
    Calculator calc = Cleared();
    Press(calc, {kFive, kBackspace});
    EXPECT_FALSE(calc.EntryMode);
    EXPECT_EQ(calc.RegX, 0);
    EXPECT_FALSE(calc.AutoLift);
    Press(calc, {kThree, kEnter, kFive, kBackspace, kSeven, kPlus});
    EXPECT_EQ(calc.RegX, 10);
    calc = Cleared();
    Press(calc, {kOne, kPoint, kBackspace});
    EXPECT_FALSE(calc.DecimalMode);
    EXPECT_EQ(calc.DecimalLocation, 0);
    Press(calc, {kBackspace});
    EXPECT_FALSE(calc.EntryMode);
}

TEST(NumberEntry, EexOutsideEntryDoesNothing) {
    Calculator calc = Cleared();
    Press(calc, {kEex});
    EXPECT_FALSE(calc.EntryMode);
    EXPECT_FALSE(calc.ExpoMode);
    Press(calc, {kFive, kEex, kTwo, kEnter});
    EXPECT_EQ(calc.RegX, 500);
}

TEST(NumberEntry, ValueIsPowerTimesMantissa) {
    Calculator calc = Cleared();
    Press(calc, {kThree, kEex, kChs, kOne, kEnter});
    EXPECT_EQ(calc.RegX, 0.30000000000000004);
}

TEST(NumberEntry, SecondPointAndPointInExponentAreIgnored) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kPoint, kTwo, kPoint, kThree, kEex, kPoint, kFour});
    EXPECT_EQ(ToUtf8(calc.Fraction), "23");
    EXPECT_EQ(ToUtf8(calc.Exponent), "04");
    EXPECT_EQ(calc.DecimalLocation, 3);
}

TEST(NumberEntry, HugeEntryOverflowsWhenItEnds) {
    Calculator calc = Cleared();
    Press(calc, {kNine, kNine, kEex, kNine, kNine, kEnter});
    EXPECT_EQ(ToUtf8(calc.DisplayText), "ERROR: OVR");
    EXPECT_EQ(calc.RegX, 9.999999e99);
}

TEST(NumberEntry, GroupsWholeNumbersBeingKeyed) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kTwo, kThree, kFour, kFive, kSix, kSeven});
    EXPECT_EQ(ToUtf8(ReadableMainLine(calc)), " 1,234,567");
    Press(calc, {kEex, kFive});
    EXPECT_EQ(ToUtf8(ReadableMainLine(calc)), " 1,234,567 05");
    Press(calc, {kChs});
    EXPECT_EQ(ToUtf8(ReadableMainLine(calc)), " 1234567-05");
}

TEST(NumberEntry, PointAfterTheSeventhDigitIsNotDrawnAmongTheExponent) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kPoint, kEex, kOne});
    EXPECT_EQ(calc.DecimalLocation, 10);
    EXPECT_EQ(MainLineMarks(calc).pointAfter, -1);
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 1234567 01");
}

}  // namespace
}  // namespace rpn
