/*
 * Keys numbers digit by digit and checks the state kept during entry: the integer, fraction and
 * exponent texts, their signs, the display line and the position of the point. The display text
 * holds no point; DecimalLocation keeps its column, and ReadableMainLine puts it back in. Tests
 * that go on to ENTER or an operation also check the value that ends up in the registers.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/display_marks.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

TEST(NumberEntry, PointMarksTheColumnAfterTheIntegerDigits) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kTwo, kPoint, kFive});
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 125");
    // Columns count from 1 and the first is the sign: sign, 1 and 2 fill three, so the point
    // belongs at column 4.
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
    // The eleventh digit is dropped. The limit is shared by both parts: eight integer digits below
    // leave room for two in the fraction.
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
    // Each new digit pushes the older one out to the left: 12 becomes 23. Backspace shifts the
    // other way, 23 to 02 to 00, and one more press leaves the exponent and resets the sign that
    // CHS had set.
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
    // The two CHS presses cancel out, and the mantissa's sign is never touched. The third makes it
    // 5e-3.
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
    // The 7 takes the place of the cleared 5, so 3 is still in Y and the sum is 10. With the lift
    // on, Y would be 0 and the sum 7.
    Press(calc, {kThree, kEnter, kFive, kBackspace, kSeven, kPlus});
    EXPECT_EQ(calc.RegX, 10);
    calc = Cleared();
    // The first Backspace removes only the point; the 1 stays until the second, which ends the
    // entry.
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

// Keys the text as a person would: the mantissa's digits and point, CHS for
// its minus, EEX, the exponent's digits and CHS for the exponent's minus.
void KeyText(Calculator& calc, std::string_view text) {
    static constexpr int kDigits[] = {kZero, kOne, kTwo,   kThree, kFour,
                                      kFive, kSix, kSeven, kEight, kNine};
    const size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    for (char c : mantissa.substr(mantissa.starts_with('-') ? 1 : 0)) {
        calc.PressKey(c == '.' ? kPoint : kDigits[c - '0']);
    }
    if (mantissa.starts_with('-')) calc.PressKey(kChs);
    if (e == std::string_view::npos) return;
    calc.PressKey(kEex);
    std::string_view exponent = text.substr(e + 1);
    const bool negative = exponent.starts_with('-');
    if (negative) exponent.remove_prefix(1);
    for (char c : exponent) calc.PressKey(kDigits[c - '0']);
    // Pressed while the exponent is being keyed, so it changes the exponent's sign and not the
    // mantissa's.
    if (negative) calc.PressKey(kChs);
}

// A keyed number is the double nearest its decimal text, as the C library
// reads that text: never ten to the exponent times the mantissa, which is
// 0.30000000000000004 for 3 EEX CHS 1.
TEST(NumberEntry, KeyedNumberIsTheDoubleNearestItsText) {
    for (const char* text : {"3e-1", "6.02e-23", "1.1", "0.1", "9.999999999e99", "1e-99",
                             "123.456e-7", "-0", "-2.5e3", "1234567890e-9"}) {
        SCOPED_TRACE(text);
        Calculator calc = Cleared();
        KeyText(calc, text);
        // Bits are compared because -0.0 equals 0.0 as a number, which would hide a lost sign in
        // the "-0" case. The value is checked during entry and again after ENTER, which leaves it
        // in both X and Y.
        const uint64_t expected = std::bit_cast<uint64_t>(std::strtod(text, nullptr));
        EXPECT_EQ(std::bit_cast<uint64_t>(calc.EntryValue()), expected);
        Press(calc, {kEnter});
        EXPECT_EQ(std::bit_cast<uint64_t>(calc.RegX), expected);
        EXPECT_EQ(std::bit_cast<uint64_t>(calc.RegY), expected);
    }
}

TEST(NumberEntry, SecondPointAndPointInExponentAreIgnored) {
    Calculator calc = Cleared();
    // The digit after an ignored point goes on where entry was: 3 joins the fraction as 1.23, and
    // 4 becomes exponent 04.
    Press(calc, {kOne, kPoint, kTwo, kPoint, kThree, kEex, kPoint, kFour});
    EXPECT_EQ(ToUtf8(calc.Fraction), "23");
    EXPECT_EQ(ToUtf8(calc.Exponent), "04");
    EXPECT_EQ(calc.DecimalLocation, 3);
}

TEST(NumberEntry, HugeEntryOverflowsWhenItEnds) {
    Calculator calc = Cleared();
    // 99e99 is 9.9e100, past the largest number kept, so X ends as 9.999999e99.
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
    // The commas go once the minus takes the blank column between mantissa and exponent.
    EXPECT_EQ(ToUtf8(ReadableMainLine(calc)), " 1234567-05");
}

TEST(NumberEntry, PointAfterTheSeventhDigitIsNotDrawnAmongTheExponent) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kPoint, kEex, kOne});
    // The sign and eight digits put the point at column 10, but with an exponent the line shows
    // only seven digits and column 10 holds the exponent's first digit. The mark must then be -1,
    // for no point.
    EXPECT_EQ(calc.DecimalLocation, 10);
    EXPECT_EQ(MainLineMarks(calc).pointAfter, -1);
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 1234567 01");
}

}  // namespace
}  // namespace rpn
