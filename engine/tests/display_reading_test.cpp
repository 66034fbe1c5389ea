/*
 * Checks the words the engine makes of a calculator's state: the line read as shown, the shorter
 * spoken number, the description of stack and modes, and the news after one key. Number cases set
 * mode, precision and X directly and call UpdateDisplay, which lays out the line that the reading
 * functions put into words. Entry cases press keys instead and must end while a number is still
 * being typed. Change cases take a snapshot on each side of a key press and compare the two.
 * Expected words are UTF-8, while the calculator's own texts are UTF-16.
 */
#include "engine/display_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tests/key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

// One row for both number suites: value goes into X, and mode and precision must be set before the
// line is laid out. The same value can have a different reading in each suite, as 0.5 in FIX 2 is
// spoken "0.5" although its line ends in a padding zero.
struct ReadingCase {
    double value;
    const char16_t* mode;
    int precision;
    const char* reading;
};

class XReadingTest : public ::testing::TestWithParam<ReadingCase> {};

// Sets the fields directly, so no key can start an entry or move the stack. UpdateDisplay has to
// come last, since DisplayReading speaks the line as it was last laid out, not X itself.
TEST_P(XReadingTest, ReadsTheLineAsShown) {
    const auto& c = GetParam();
    Calculator calc;
    calc.DisplayMode = c.mode;
    calc.DisplayPrecision = c.precision;
    calc.RegX = c.value;
    calc.UpdateDisplay();
    EXPECT_EQ(DisplayReading(calc), c.reading) << c.value << " " << ToUtf8(c.mode) << c.precision;
}

// A NaN equals nothing, itself included, so rows with it can be checked by their words but not by
// comparing X.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ENG shows precision + 1 digits and lowers the exponent to a multiple of 3: 6.02e23 with
// precision 4 takes exponent 21 and five digits, 602.00. FIX gives way to SCI when the digits do
// not fit: 1234567.891 needs nine digits with precision 2, but eleven with precision 4, so that
// row reads as a power of ten.
INSTANTIATE_TEST_SUITE_P(
    Modes, XReadingTest,
    ::testing::Values(
        // FIX: separators in place, a lone trailing point is not read.
        ReadingCase{1234567.891, u"FIX", 2, "1,234,567.89"},
        ReadingCase{-1234.5, u"FIX", 2, "minus 1,234.50"},
        ReadingCase{-1.5, u"FIX", 1, "minus 1.5"},
        ReadingCase{1234567890, u"FIX", 0, "1,234,567,890"}, ReadingCase{42, u"FIX", 0, "42"},
        ReadingCase{3.14159265358979, u"FIX", 4, "3.1416"},
        ReadingCase{-1e-30, u"FIX", 4, "minus 0.0000"},
        // FIX falling back to the SCI layout.
        ReadingCase{1234567.891, u"FIX", 4, "1.2346 times ten to the 6"},
        ReadingCase{1e-30, u"FIX", 4, "1.0000 times ten to the minus 30"},
        // SCI: digits as shown, the exponent as a number.
        ReadingCase{0, u"SCI", 6, "0.000000 times ten to the 0"},
        ReadingCase{12345.678, u"SCI", 6, "1.234568 times ten to the 4"},
        ReadingCase{12345.678, u"SCI", 0, "1 times ten to the 4"},
        ReadingCase{-0.000123456, u"SCI", 4, "minus 1.2346 times ten to the minus 4"},
        ReadingCase{1e-99, u"SCI", 6, "1.000000 times ten to the minus 99"},
        ReadingCase{6.02e23, u"SCI", 2, "6.02 times ten to the 23"},
        // ENG
        ReadingCase{6.02e23, u"ENG", 4, "602.00 times ten to the 21"},
        ReadingCase{12345.678, u"ENG", 3, "12.35 times ten to the 3"},
        ReadingCase{0.000123456, u"ENG", 2, "123 times ten to the minus 6"},
        ReadingCase{-0.01, u"ENG", 3, "minus 10.00 times ten to the minus 3"},
        // Errors, and the line of an unknown mode.
        ReadingCase{kNaN, u"SCI", 6, "error: not a number"},
        ReadingCase{kInf, u"FIX", 2, "error: infinity"},
        ReadingCase{-kInf, u"FIX", 2, "error: infinity"},
        ReadingCase{2e100, u"SCI", 6, "error: overflow"},
        ReadingCase{-2e100, u"ENG", 3, "error: overflow"}, ReadingCase{5, u"BIN", 6, "0"}));

// An overflow is announced once. The first UpdateDisplay writes the error line and puts the
// largest value that can be shown into X.
TEST(DisplayReading, ErrorLineGivesWayToTheReplacedX) {
    Calculator calc = Cleared();
    calc.RegX = 2e100;
    calc.UpdateDisplay();
    ASSERT_EQ(DisplayReading(calc), "error: overflow");
    // Nothing was pressed or set since the last update. Laying out again is enough to replace the
    // error, because X now holds 9.999999e99.
    calc.UpdateDisplay();
    EXPECT_EQ(DisplayReading(calc), "9.999999 times ten to the 99");
}

// Keys pressed one after another on a cleared calculator, and the words expected while the entry
// is still open.
struct EntryCase {
    std::vector<int> keys;
    const char* reading;
};

class EntryReadingTest : public ::testing::TestWithParam<EntryCase> {};

// PressKey refreshes the line itself, so there is no call to UpdateDisplay here.
TEST_P(EntryReadingTest, ReadsTheNumberAsKeyed) {
    Calculator calc = Cleared();
    for (int code : GetParam().keys) calc.PressKey(code);
    // A key that ended the entry would leave X formatted in the display mode, and the reading
    // would then test something else. The assertion stops the case there.
    ASSERT_TRUE(calc.EntryMode);
    EXPECT_EQ(DisplayReading(calc), GetParam().reading);
}

// Nothing is padded or rounded here: "12." keeps its bare point, and a point keyed first gets a 0
// ahead of it. CHS acts on the part being typed, so 5 CHS EEX 4 CHS negates first the mantissa and
// then the exponent. Backspace after EEX 4 removes the 4 but leaves the exponent open, which reads
// as 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, EntryReadingTest,
    ::testing::Values(
        EntryCase{{kSeven}, "7"}, EntryCase{{kOne, kTwo, kPoint}, "12."},
        EntryCase{{kPoint, kFive}, "0.5"},
        EntryCase{{kOne, kTwo, kThree, kPoint, kFour, kFive, kChs}, "minus 123.45"},
        EntryCase{{kOne, kTwo, kThree, kFour, kFive, kSix, kSeven}, "1,234,567"},
        EntryCase{{kFive, kEex}, "5 times ten to the 0"},
        EntryCase{{kSix, kPoint, kZero, kTwo, kEex, kTwo, kThree}, "6.02 times ten to the 23"},
        EntryCase{{kSix, kPoint, kZero, kTwo, kEex, kTwo, kThree, kChs},
                  "6.02 times ten to the minus 23"},
        EntryCase{{kFive, kChs, kEex, kFour, kChs}, "minus 5 times ten to the minus 4"},
        EntryCase{{kOne, kTwo, kEex, kFour, kBackspace}, "12 times ten to the 0"},
        // Only seven mantissa digits fit beside an exponent; the rest is not shown.
        EntryCase{{kOne, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kNine, kEex, kThree},
                  "1,234,567 times ten to the 3"}));

// What is said after a key: the number without the display's padding.
class SpokenXTest : public ::testing::TestWithParam<ReadingCase> {};

// Takes the same path as the test of the line as shown, but asks for SpokenReading, so the two
// suites differ in wording and not in set-up.
TEST_P(SpokenXTest, SaysTheNumberNotItsPadding) {
    const auto& c = GetParam();
    Calculator calc;
    calc.DisplayMode = c.mode;
    calc.DisplayPrecision = c.precision;
    calc.RegX = c.value;
    calc.UpdateDisplay();
    EXPECT_EQ(SpokenReading(calc), c.reading) << c.value << " " << ToUtf8(c.mode) << c.precision;
}

// Zeros are dropped from the end of the fraction, and the point goes with them when none is left:
// 1.050 becomes 1.05 and 100.00 becomes 100, not 1. An exponent is left out when it is 0, so 7 in
// SCI 6 is just "7", while 100 keeps its "times ten to the 2".
INSTANTIATE_TEST_SUITE_P(
    Modes, SpokenXTest,
    ::testing::Values(
        // SCI: trailing zeros and a zero exponent go.
        ReadingCase{7, u"SCI", 6, "7"}, ReadingCase{0, u"SCI", 6, "0"},
        ReadingCase{0.5, u"SCI", 6, "5 times ten to the minus 1"},
        ReadingCase{-6.02e23, u"SCI", 6, "minus 6.02 times ten to the 23"},
        ReadingCase{12345.678, u"SCI", 6, "1.234568 times ten to the 4"},
        ReadingCase{12345.678, u"SCI", 0, "1 times ten to the 4"},
        ReadingCase{-0.000123456, u"SCI", 4, "minus 1.2346 times ten to the minus 4"},
        ReadingCase{1e-99, u"SCI", 6, "1 times ten to the minus 99"},
        ReadingCase{100, u"SCI", 6, "1 times ten to the 2"},
        // FIX: zeros ahead of the point and inside the number stay.
        ReadingCase{0.5, u"FIX", 2, "0.5"}, ReadingCase{7, u"FIX", 4, "7"},
        ReadingCase{100, u"FIX", 2, "100"}, ReadingCase{1234567.891, u"FIX", 2, "1,234,567.89"},
        ReadingCase{-1234.5, u"FIX", 2, "minus 1,234.5"}, ReadingCase{42, u"FIX", 0, "42"},
        ReadingCase{1.05, u"FIX", 3, "1.05"}, ReadingCase{-1e-30, u"FIX", 4, "minus 0"},
        ReadingCase{1234567.891, u"FIX", 4, "1.2346 times ten to the 6"},
        // ENG: the exponent a multiple of 3, 0 left out.
        ReadingCase{0.5, u"ENG", 3, "500 times ten to the minus 3"},
        ReadingCase{6.02e23, u"ENG", 4, "602 times ten to the 21"},
        ReadingCase{12.5, u"ENG", 3, "12.5"},
        ReadingCase{-0.01, u"ENG", 3, "minus 10 times ten to the minus 3"},
        // Errors as in the line read as shown.
        ReadingCase{kNaN, u"SCI", 6, "error: not a number"},
        ReadingCase{kInf, u"FIX", 2, "error: infinity"},
        ReadingCase{2e100, u"SCI", 6, "error: overflow"}));

class SpokenEntryTest : public ::testing::TestWithParam<EntryCase> {};

// During entry the padding rule does not apply, since each digit was typed on purpose. The point
// becomes a word, so that a listener hears it as soon as it is keyed, even with no digit after it.
TEST_P(SpokenEntryTest, SaysWhatWasTypedWithThePointAsAWord) {
    Calculator calc = Cleared();
    for (int code : GetParam().keys) calc.PressKey(code);
    ASSERT_TRUE(calc.EntryMode);
    EXPECT_EQ(SpokenReading(calc), GetParam().reading);
}

// Thousands separators stay in the text, as in "12,345"; the decimal point is what turns into a
// word.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpokenEntryTest,
    ::testing::Values(EntryCase{{kSeven}, "7"}, EntryCase{{kOne, kTwo, kPoint}, "12 point"},
                      EntryCase{{kOne, kTwo, kPoint, kFive}, "12 point 5"},
                      // Typed zeros are what was typed.
                      EntryCase{{kOne, kPoint, kFive, kZero}, "1 point 50"},
                      EntryCase{{kOne, kTwo, kPoint, kBackspace}, "12"},
                      EntryCase{{kPoint, kFive}, "0 point 5"},
                      EntryCase{{kOne, kTwo, kThree, kPoint, kFour, kFive, kChs},
                                "minus 123 point 45"},
                      EntryCase{{kOne, kTwo, kThree, kFour, kFive}, "12,345"},
                      // A typed exponent is said even while it is 0: EEX was pressed.
                      EntryCase{{kFive, kEex}, "5 times ten to the 0"},
                      EntryCase{{kSix, kPoint, kZero, kTwo, kEex, kTwo, kThree, kChs},
                                "6 point 02 times ten to the minus 23"}));

// The parts come in a fixed order: reading, shift, prefix. The number stays 7 because none of
// these keys ends the entry. In the last step the first F drops the pending STO, the shifted key
// arms HYP, and the second F leaves HYP armed, so both are named.
TEST(DisplayWords, ReadingThenShiftAndPrefix) {
    Calculator calc = Cleared();
    Press(calc, {kSeven});
    EXPECT_EQ(DisplayWords(calc), "7");
    Press(calc, {kShift});
    EXPECT_EQ(DisplayWords(calc), "7, F shift");
    Press(calc, {kZero});
    EXPECT_EQ(DisplayWords(calc), "7, STO pending");
    Press(calc, {kShift, kLastX, kShift});
    EXPECT_EQ(DisplayWords(calc), "7, F shift, HYP pending");
}

TEST(DisplayReading, FreshCalculatorReadsItsZeroLine) {
    EXPECT_EQ(DisplayReading(Cleared()), "0.000000 times ten to the 0");
}

TEST(DisplayReading, ForeignUnitsFromADamagedStoreComeOutAsUtf8) {
    Calculator calc = Cleared();
    calc.DisplayMode = u"FIX";
    calc.DisplayPrecision = 0;
    calc.EntryMode = true;
    calc.IntegerSign = u"\u00e9";
    calc.Integer = u"12";
    calc.DecimalLocation = 0;
    calc.UpdateDisplay();
    EXPECT_EQ(DisplayReading(calc), "\u00e912");
}

// X is left out of the description. With no shift and no prefix set, the text ends after the angle
// mode.
TEST(DisplayDescription, FreshCalculator) {
    EXPECT_EQ(DisplayDescription(Cleared()),
              "Y 0.000000 times ten to the 0, Z 0.000000 times ten to the 0, "
              "T 0.000000 times ten to the 0; SCI 6, degrees");
}

// The registers are set without a call to UpdateDisplay, so the description has to be formatted
// from the registers and modes, not from the line. T does not fit FIX 2 and is read in the SCI
// layout with two decimals.
TEST(DisplayDescription, StackModeAngleShiftAndPrefix) {
    Calculator calc = Cleared();
    calc.DisplayMode = u"FIX";
    calc.DisplayPrecision = 2;
    calc.RegY = 1234.5;
    calc.RegZ = -2;
    calc.RegT = 6.02e23;
    calc.AngleMode = u"RAD";
    calc.FunctionMode = true;
    calc.SuperMode = u"HYP";
    EXPECT_EQ(DisplayDescription(calc),
              "Y 1,234.50, Z minus 2.00, T 6.02 times ten to the 23; FIX 2, radians; F shift; "
              "HYP pending");
}

// Cuts the text at the first semicolon, which ends the stack part, so that just the modes set by
// the keys are compared.
TEST(DisplayDescription, PrefixArmedByKeys) {
    Calculator calc = Cleared();
    Press(calc, {kShift, kSix, kShift, kZero});
    EXPECT_EQ(DisplayDescription(calc).substr(DisplayDescription(calc).find(';')),
              "; SCI 6, grads; STO pending");
}

// UpdateDisplay replaces a NaN or an infinity in X, but Y, Z and T can still hold one, so the
// description names it and keeps the sign of an infinity. An unknown angle text is passed on as it
// is.
TEST(DisplayDescription, UncheckedStackValuesAndForeignModes) {
    Calculator calc = Cleared();
    calc.DisplayMode = u"FIX";
    calc.DisplayPrecision = 2;
    calc.RegY = kNaN;
    calc.RegZ = -kInf;
    calc.RegT = kInf;
    calc.AngleMode = u"XYZ";
    EXPECT_EQ(DisplayDescription(calc), "Y not a number, Z minus infinity, T infinity; FIX 2, XYZ");
    calc.DisplayMode = u"SCI";
    // The first 47 characters cover the three stack values and the first letter of the mode,
    // enough to show that SCI names them just as FIX does.
    EXPECT_EQ(DisplayDescription(calc).substr(0, 47),
              "Y not a number, Z minus infinity, T infinity; S");
}

// What a listener is told after one more key: the reading when it changed,
// else a brief status of what did.
struct ChangeCase {
    std::vector<int> before;
    // The one key whose effect is told; 0 stands for no key.
    int key;
    const char* reading;
    const char* status;
};

class ChangeToSpeakTest : public ::testing::TestWithParam<ChangeCase> {};

// The first snapshot has to be taken before the key is pressed, because PressKey changes the same
// calculator in place. The key goes along as well.
TEST_P(ChangeToSpeakTest, SaysTheNewsOnce) {
    const ChangeCase& c = GetParam();
    Calculator calc = Cleared();
    for (int code : c.before) calc.PressKey(code);
    const DisplayHeard before = HeardDisplay(calc);
    calc.PressKey(c.key);
    const SpokenChange change = ChangeToSpeak(before, HeardDisplay(calc), c.key);
    EXPECT_EQ(change.reading, c.reading);
    EXPECT_EQ(change.status, c.status);
}

// In each row with news either the reading or the status is filled, not both. 0.5 reads "5 times
// ten to the minus 1" in SCI 6 and "0.5" in FIX 2, so the new mode is joined to the new reading; 7
// reads the same in both, so the mode alone is told as a status. RCL 4 on a cleared calculator
// says "0" although the line already read 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChangeToSpeakTest,
    ::testing::Values(ChangeCase{{}, kSeven, "7", ""}, ChangeCase{{kSeven}, kSeven, "77", ""},
                      ChangeCase{{kOne, kTwo}, kPoint, "12 point", ""},
                      ChangeCase{{kOne, kTwo, kPoint}, kFive, "12 point 5", ""},
                      ChangeCase{{kOne, kTwo, kPoint}, kBackspace, "12", ""},
                      ChangeCase{{kThree, kEnter, kFour}, kPlus, "7", ""},
                      ChangeCase{{kOne, kEnter, kTwo}, kDivide, "5 times ten to the minus 1", ""},
                      // ENTER lays the number out anew, and it reads as before: nothing new.
                      ChangeCase{{kThree}, kEnter, "", ""},
                      ChangeCase{{kSeven, kEnter, kSeven, kEnter}, kEnter, "", ""},
                      // A digit after ENTER starts a number that reads like the one shown.
                      ChangeCase{{kSeven, kEnter}, kSeven, "7", ""},
                      ChangeCase{{kOne, kEnter, kZero}, kDivide, "error: infinity", ""},
                      // The shift and the prefixes, alone.
                      ChangeCase{{kSeven}, kShift, "", "F shift on"},
                      ChangeCase{{kSeven, kShift}, kShift, "", "F shift off"},
                      ChangeCase{{kSeven, kEnter, kShift}, kZero, "", "STO"},
                      ChangeCase{{kShift, kLastX}, kShift, "", "F shift on"},
                      // STO says where the value went, during entry or after it; RCL the
                      // value, even when the line reads as before.
                      ChangeCase{{kSeven, kEnter, kShift, kZero}, kThree, "stored in 3", ""},
                      ChangeCase{{kSeven, kShift, kZero}, kThree, "stored in 3", ""},
                      ChangeCase{{kSeven, kEnter, kShift, kZero}, kPoint, "stored in 0", ""},
                      ChangeCase{{kSeven, kEnter, kShift}, kPoint, "", "RCL"},
                      ChangeCase{{kShift, kPoint}, kFour, "0", ""},
                      // A prefix that ends unused is cancelled: by no key, or by F.
                      ChangeCase{{kSeven, kEnter, kShift, kZero}, 0, "", "cancelled"},
                      ChangeCase{{kSeven, kEnter, kShift, kPoint}, 0, "", "cancelled"},
                      ChangeCase{{kSeven, kEnter, kShift, kSeven}, kShift, "", "F shift on"},
                      // Modes that leave the line as it was, and one that does not.
                      ChangeCase{{kSeven, kEnter, kShift}, kFive, "", "radians"},
                      ChangeCase{{kSeven, kEnter, kShift, kNine}, kSix, "", "ENG 6"},
                      ChangeCase{{kSeven, kEnter, kShift, kSeven}, kTwo, "", "FIX 2"},
                      ChangeCase{
                          {kOne, kEnter, kTwo, kDivide, kShift, kSeven}, kTwo, "0.5, FIX 2", ""},
                      // The entry shows its digits in any mode.
                      ChangeCase{{kSeven, kShift, kSeven}, kTwo, "", "FIX 2"},
                      // A mode set to what it was: only the shift's end is told.
                      ChangeCase{{kSeven, kShift}, kFour, "", "F shift off"},
                      // A mode set to what it was is still confirmed.
                      ChangeCase{{kSeven, kEnter, kShift, kEight}, kSix, "", "SCI 6"}));

// A pending STO that stands in both snapshots is no news. The key argument is left to its default
// here.
TEST(ChangeToSpeak, NothingChangedNothingSaid) {
    Calculator calc = Cleared();
    Press(calc, {kShift, kZero});
    const SpokenChange change = ChangeToSpeak(HeardDisplay(calc), HeardDisplay(calc));
    EXPECT_EQ(change.reading, "");
    EXPECT_EQ(change.status, "");
}

}  // namespace
}  // namespace rpn
