/*
 * Checks the text of the main display line and the place of its decimal point, for values in X,
 * for errors and for numbers being typed. The tests fill the calculator's fields, call
 * UpdateDisplay and compare DisplayText, which holds digits without point or separators, with
 * DecimalLocation kept apart from it. UpdateDisplay can also change X and AutoLift, so the error
 * tests check those as well. Later tests give it texts and precisions that keys cannot make, and
 * check that KeepKeyableTexts shortens such texts without changing what is shown or computed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/calculator.h"
#include "engine/display_marks.h"
#include "engine/key_codes.h"

namespace rpn {
namespace {

// text starts with a sign cell and carries no point. point is the number of digits ahead of the
// decimal point plus 2: 1234567.89 has seven, so 9, and 3.1416 has one, so 3. A point of 0 means
// that the line has none.
struct LineCase {
    double value;
    const char16_t* mode;
    int precision;
    const char16_t* text;
    int point;
};

class DisplayLineTest : public ::testing::TestWithParam<LineCase> {};

// Both results are compared, because the digits alone do not tell 12.35 from 1.235.
TEST_P(DisplayLineTest, FormatsXInTheMode) {
    const auto& c = GetParam();
    Calculator calc;
    calc.DisplayMode = c.mode;
    calc.DisplayPrecision = c.precision;
    calc.RegX = c.value;
    calc.UpdateDisplay();
    EXPECT_EQ(ToUtf8(calc.DisplayText), ToUtf8(c.text)) << c.value;
    EXPECT_EQ(calc.DecimalLocation, c.point) << c.value;
}

// With an exponent the eleven cells are one for the sign, seven for the mantissa, one for the
// exponent's sign and two for its digits, so SCI 9 still shows seven digits. FIX has room for ten
// digits, counted after rounding: 99999999.999 with precision 2 rounds to 100000000.00, which
// needs eleven, and so it appears in the SCI layout as 1.00 with exponent 08.
INSTANTIATE_TEST_SUITE_P(Layouts, DisplayLineTest,
                         ::testing::Values(LineCase{0, u"SCI", 6, u" 0000000 00", 3},
                                           LineCase{12345.678, u"SCI", 6, u" 1234568 04", 3},
                                           LineCase{12345.678, u"SCI", 4, u" 12346   04", 3},
                                           LineCase{12345.678, u"SCI", 0, u" 1       04", 3},
                                           LineCase{-0.000123456, u"SCI", 4, u"-12346  -04", 3},
                                           LineCase{1e-99, u"SCI", 6, u" 1000000-99", 3},
                                           LineCase{12345.678, u"SCI", 9, u" 1234568 04", 3},
                                           LineCase{3.14159265358979, u"FIX", 4, u" 31416", 3},
                                           LineCase{3.14159265358979, u"FIX", 9, u" 3141592654", 3},
                                           LineCase{1234567.891, u"FIX", 2, u" 123456789", 9},
                                           LineCase{1234567.891, u"FIX", 4, u" 12346   06", 3},
                                           LineCase{99999999.999, u"FIX", 2, u" 100     08", 3},
                                           LineCase{42, u"FIX", 0, u" 42", 4},
                                           LineCase{0.4, u"FIX", 0, u" 0", 3},
                                           LineCase{1234567890, u"FIX", 0, u" 1234567890", 12},
                                           LineCase{12345678901, u"FIX", 0, u" 1       10", 3},
                                           LineCase{0.00001, u"FIX", 4, u" 00000", 3},
                                           LineCase{1e-30, u"FIX", 4, u" 10000  -30", 3},
                                           LineCase{-1e-30, u"FIX", 4, u"-00000", 3},
                                           LineCase{-1234.5, u"FIX", 2, u"-123450", 6},
                                           LineCase{12345.678, u"ENG", 3, u" 1235    03", 4},
                                           LineCase{0.000123456, u"ENG", 2, u" 123    -06", 5},
                                           LineCase{0.5, u"ENG", 3, u" 5000   -03", 5},
                                           LineCase{6.02e23, u"ENG", 4, u" 60200   21", 5},
                                           LineCase{1234.5, u"ENG", 6, u" 1234500 03", 3},
                                           LineCase{-0.01, u"ENG", 3, u"-1000   -03", 4},
                                           LineCase{5, u"BIN", 6, u"0", 0}));

// x_after and lift_after are what UpdateDisplay leaves behind, since it writes to the calculator
// as well as to the line.
struct ErrorCase {
    double value;
    const char16_t* text;
    double x_after;
    bool lift_after;
};

class DisplayErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// AutoLift starts out true so that a false afterwards can come from nowhere but the error. The
// number keyed next then overwrites the replaced X instead of pushing it up.
TEST_P(DisplayErrorTest, ReplacesXThatTheDisplayCannotHold) {
    const auto& c = GetParam();
    Calculator calc;
    calc.AutoLift = true;
    calc.RegX = c.value;
    calc.UpdateDisplay();
    EXPECT_EQ(ToUtf8(calc.DisplayText), ToUtf8(c.text));
    EXPECT_EQ(calc.RegX, c.x_after);
    EXPECT_EQ(calc.AutoLift, c.lift_after);
}

// A value too small for a two-digit exponent is no error: 1e-100 turns into 0 and the stack lift
// stays enabled. 9.999999999e99 is still in range, so X keeps its ten digits, while the line shows
// seven nines instead of rounding up to an exponent of 100.
INSTANTIATE_TEST_SUITE_P(
    Limits, DisplayErrorTest,
    ::testing::Values(ErrorCase{std::numeric_limits<double>::quiet_NaN(), u"ERROR: NaN", 0, false},
                      ErrorCase{std::numeric_limits<double>::infinity(), u"ERROR: Inf", 0, false},
                      ErrorCase{-std::numeric_limits<double>::infinity(), u"ERROR: Inf", 0, false},
                      ErrorCase{2e100, u"ERROR: OVR", 9.999999e99, false},
                      ErrorCase{-2e100, u"ERROR: OVR", -9.999999e99, false},
                      ErrorCase{1e-100, u" 0000000 00", 0, true},
                      ErrorCase{9.999999999e99, u" 9999999 99", 9.999999999e99, true}));

// The error line has no decimal point, hence 0. The second update formats the replaced X and sets
// the point again behind the first digit.
TEST(DisplayText, OverflowValueShowsAsLargestLine) {
    Calculator calc;
    calc.RegX = 2e100;
    calc.UpdateDisplay();
    EXPECT_EQ(calc.DecimalLocation, 0);
    calc.UpdateDisplay();
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 9999999 99");
    EXPECT_EQ(calc.DecimalLocation, 3);
}

// ReadableMainLine puts point and separators into the digits of a number; the letters of an error
// text must pass through unchanged.
TEST(DisplayText, ErrorTextsGetNoSeparators) {
    Calculator calc;
    calc.RegX = std::numeric_limits<double>::infinity();
    calc.UpdateDisplay();
    EXPECT_EQ(ToUtf8(ReadableMainLine(calc)), "ERROR: Inf");
}

// The first seven fields go one by one into the calculator's entry fields, and text is the line
// they should give. The reading tests have a different struct of the same name; the unnamed
// namespaces keep the two apart when both are linked into one program.
struct EntryCase {
    const char16_t* sign;
    const char16_t* integer;
    bool decimal;
    const char16_t* fraction;
    bool expo;
    const char16_t* exponent_sign;
    const char16_t* exponent;
    const char16_t* text;
};

class EntryLineTest : public ::testing::TestWithParam<EntryCase> {};

// Fills the entry fields without pressing keys, which allows states such as a fraction with no
// point keyed.
TEST_P(EntryLineTest, ShowsTheEntryAsTyped) {
    const auto& c = GetParam();
    Calculator calc;
    calc.EntryMode = true;
    calc.IntegerSign = c.sign;
    calc.Integer = c.integer;
    calc.DecimalMode = c.decimal;
    calc.Fraction = c.fraction;
    calc.ExpoMode = c.expo;
    calc.ExponentSign = c.exponent_sign;
    calc.Exponent = c.exponent;
    // 17 is a marker that none of the layouts above produces, so a recomputed point would be
    // noticed.
    calc.DecimalLocation = 17;
    // Outside entry a NaN in X would bring up the error line and be replaced by 0, so X staying
    // NaN shows that it was left alone.
    calc.RegX = std::numeric_limits<double>::quiet_NaN();
    calc.UpdateDisplay();
    EXPECT_EQ(ToUtf8(calc.DisplayText), ToUtf8(c.text));
    EXPECT_EQ(calc.DecimalLocation, 17) << "entry keeps the point where the point key put it";
    EXPECT_TRUE(std::isnan(calc.RegX)) << "X is not tested during entry";
}

// With an exponent the mantissa is padded or cut to seven cells: 6 and 02 join to 602 and four
// blanks follow. Without one there is no padding. In the last row the point was not keyed, so the
// fraction 999 is not shown.
INSTANTIATE_TEST_SUITE_P(
    Entry, EntryLineTest,
    ::testing::Values(EntryCase{u"-", u"123", true, u"45", false, u" ", u"", u"-12345"},
                      EntryCase{u" ", u"6", true, u"02", true, u" ", u"23", u" 602     23"},
                      EntryCase{u" ", u"123456789", false, u"", true, u"-", u"05", u" 1234567-05"},
                      EntryCase{u" ", u"12", false, u"999", false, u" ", u"", u" 12"}));

// A loaded state brings entry texts of any length; the line shows what its 11
// cells hold: the mantissa's first characters, the exponent sign's first and
// the exponent's last two. The value (and so the copy text) reads the sign
// and ten digits that keys can make, the fraction included as keyed. Cut to
// what keys can make, as a loaded state is, the texts read the same.
TEST(DisplayText, EntryTextsOfAnyLengthFillOnlyTheElevenCells) {
    // Lengths far beyond the eleven cells, so that work or memory that grows with the text would
    // show as well.
    const Text many7(100000, u'7');
    const Text many9(8'000'000, u'9');
    struct Case {
        Text sign, integer;
        bool decimal;
        Text fraction;
        bool expo;
        Text exponentSign, exponent;
        const char16_t* text;
        const char* copy;
    };
    // Line and copy text cut at different places. Ten sevens with exponent 01 show seven digits,
    // but the value uses ten and gives 77777777770. With nines everywhere the value is 9999999999
    // times ten to the -99, which is -9.999999999e-90. A sign text of many sevens fills the sign
    // cell and the seven mantissa cells, which pushes the 1 off the line.
    const Case cases[] = {
        {u" ", u"6", false, u"", true, u" ", many7 + u"12", u" 6       12", "6e+12"},
        {u" ", u"6", true, u"25", true, u"-" + many7, u"05", u" 625    -05", "6.25e-05"},
        {u" ", many7, false, u"", true, u" ", u"01", u" 7777777 01", "77777777770"},
        {u" ", many7, true, u"5", false, u" ", u"", u" 7777777777", "7777777777"},
        {u" ", u"12", true, many7, false, u" ", u"", u" 1277777777", "12.77777777"},
        {many7, u"1", false, u"", true, u" ", u"3", u"77777777 3", "77777777777000"},
        {u" ", u"", true, u"5", false, u" ", u"", u" 5", "0.5"},
        {u" ", u"3", false, u"25", false, u" ", u"", u" 3", "3.25"},
        {u"-", many9, true, many9, true, u"-", many9, u"-9999999-99", "-9.999999999e-90"},
        {u" ", u"0", true, many9, false, u" ", u"", u" 0999999999", "0.999999999"},
        {u"-", u"4", false, u"", true, u" ", u"", u"-4       ", "-4"},
    };
    for (const Case& c : cases) {
        Calculator calc;
        calc.EntryMode = true;
        calc.IntegerSign = c.sign;
        calc.Integer = c.integer;
        calc.DecimalMode = c.decimal;
        calc.Fraction = c.fraction;
        calc.ExpoMode = c.expo;
        calc.ExponentSign = c.exponentSign;
        calc.Exponent = c.exponent;
        calc.DecimalLocation = 3;
        calc.UpdateDisplay();
        EXPECT_EQ(ToUtf8(calc.DisplayText), ToUtf8(c.text));
        // A sign, ten digits, three separators and a point make 15 characters.
        EXPECT_LE(ReadableMainLine(calc).size(), 15u);
        EXPECT_EQ(calc.CopyText(), c.copy) << ToUtf8(c.text);
        EXPECT_EQ(calc.Exponent.size(), c.exponent.size()) << "the stored text stays whole";

        // The cut is made on a copy, so that line and value can be compared with those of the
        // uncut state.
        Calculator cut = calc;
        cut.KeepKeyableTexts();
        // One sign and ten digits, counted over the three texts together and not for each of them.
        EXPECT_LE(cut.IntegerSign.size() + cut.Integer.size() + cut.Fraction.size(), 11u);
        EXPECT_LE(cut.ExponentSign.size(), 1u);
        EXPECT_LE(cut.Exponent.size(), 2u);
        cut.UpdateDisplay();
        EXPECT_EQ(ToUtf8(cut.DisplayText), ToUtf8(c.text)) << "cut";
        EXPECT_EQ(cut.EntryValue(), calc.EntryValue()) << ToUtf8(c.text);
    }
}

// Texts the keys make are left as they are, however the entry stands.
TEST(KeepKeyableTexts, LeavesEveryKeyedStateAsItIs) {
    using namespace key;
    // Chosen to reach the limits: a minus sign with ten integer digits is exactly eleven
    // characters, the second row splits ten digits between integer and fraction, and the third
    // keys three digits after EEX. The last row sets the display mode, the angle mode and a prefix
    // instead.
    const std::vector<std::vector<int>> sequences = {
        {kOne, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kNine, kZero, kChs},
        {kOne, kTwo, kThree, kFour, kPoint, kFive, kSix, kSeven, kEight, kNine, kZero},
        {kZero, kPoint, kZero, kZero, kFive, kChs, kEex, kNine, kEight, kSeven, kChs},
        {kOne, kEex, kChs, kBackspace, kBackspace},
        {kShift, kNine, kThree, kShift, kSix, kShift, kLastX, kShift},
    };
    for (const std::vector<int>& keys : sequences) {
        Calculator calc;
        for (int code : keys) calc.PressKey(code);
        Calculator cut = calc;
        cut.KeepKeyableTexts();
        EXPECT_TRUE(cut.IntegerSign == calc.IntegerSign && cut.Integer == calc.Integer &&
                    cut.Fraction == calc.Fraction && cut.ExponentSign == calc.ExponentSign &&
                    cut.Exponent == calc.Exponent && cut.DisplayMode == calc.DisplayMode &&
                    cut.AngleMode == calc.AngleMode && cut.SuperMode == calc.SuperMode)
            << ToUtf8(calc.DisplayText);
    }
}

// A mode text longer than the keys make keeps four characters: the three the
// small type shows, and one more so that it still matches none of the modes.
TEST(KeepKeyableTexts, ModeTextsStillCompareAndShowAsBefore) {
    // Some of these begin with a real mode or prefix. Cut to three characters, "STOP" would become
    // STO and the next digit would store X; cut to four it still matches nothing. The shorter and
    // empty texts have nothing to cut.
    const Text odd[] = {u"SCIENTIFIC", u"FIXX",    u"STOP",
                        u"HYPERBOLIC", u"RADIANS", u"GRD ",
                        u"SC",         u"",        u"\xFFFF\xFFFF\xFFFF\xFFFF\xFFFF"};
    for (const Text& text : odd) {
        // A pointer to member lets each odd text stand in turn as display mode, angle mode and
        // prefix, with the other two left at their defaults.
        for (Text Calculator::*mode :
             {&Calculator::DisplayMode, &Calculator::AngleMode, &Calculator::SuperMode}) {
            Calculator calc;
            calc.*mode = text;
            Calculator cut = calc;
            cut.KeepKeyableTexts();
            EXPECT_LE((cut.*mode).size(), 4u);
            EXPECT_TRUE(cut.ModeTag() == calc.ModeTag());
            EXPECT_TRUE(cut.FormatNumber(1.0 / 3.0) == calc.FormatNumber(1.0 / 3.0));
            EXPECT_TRUE(ShownModeText(cut.*mode) == ShownModeText(calc.*mode));
            EXPECT_EQ(cut.ToRadians(100), calc.ToRadians(100));
            // A digit meets the prefix comparisons, F 7 and a digit the mode's.
            for (int code : {key::kFive, key::kShift, key::kSeven, key::kTwo, key::kSin}) {
                // Both calculators get the same key before they are compared, so a difference
                // shows up at the key that causes it.
                calc.PressKey(code);
                cut.PressKey(code);
                EXPECT_TRUE(cut.DisplayText == calc.DisplayText) << ToUtf8(text);
                EXPECT_EQ(cut.RegX, calc.RegX) << ToUtf8(text);
            }
        }
    }
}

// The lowest int is written as a subtraction because 2147483648 does not fit an int as a literal.
// Whatever the precision, the text has at least a sign and one character and at most twelve, which
// is the eleven cells plus a point.
TEST(FormatNumber, SurvivesPrecisionsFromADamagedStore) {
    Calculator calc;
    for (const char16_t* mode : {u"FIX", u"SCI", u"ENG"}) {
        for (int precision : {-2147483647 - 1, -1, 10, 1000, 2147483647}) {
            calc.DisplayMode = mode;
            calc.DisplayPrecision = precision;
            for (double v : {0.0, -1.5, 1e300, -1e300, 1e-300, 123456.789}) {
                const Text t = calc.FormatNumber(v);
                EXPECT_GE(t.size(), 2u);
                EXPECT_LE(t.size(), 12u);
                // X is set anew on each pass because UpdateDisplay replaces values such as 1e300.
                // No result is compared here; the call just has to return.
                calc.RegX = v;
                calc.UpdateDisplay();
            }
        }
    }
}

// Stack lines are formatted without the replacement that X gets, so these values do reach the
// formatter. The name follows the sign cell and is padded with blanks to the twelve characters of
// a number, so columns stay aligned.
TEST(FormatNumber, NonFiniteValuesInStackLinesAreNamed) {
    Calculator calc;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ToUtf8(calc.FormatSci(nan)), " NaN        ");
    EXPECT_EQ(ToUtf8(calc.FormatEng(-inf)), "-Inf        ");
    calc.DisplayMode = u"FIX";
    calc.DisplayPrecision = 2;
    EXPECT_EQ(ToUtf8(calc.FormatNumber(inf)), " Inf        ");
}

TEST(FormatSci, ExponentHundredShowsTheLargestLine) {
    Calculator calc;
    EXPECT_EQ(ToUtf8(calc.FormatSci(9.9999996e99)), " 9.999999 99");
    calc.DisplayPrecision = 2;
    EXPECT_EQ(ToUtf8(calc.FormatSci(-9.999e99)), "-9.99     99");
    EXPECT_EQ(ToUtf8(calc.FormatSci(1e-200)), " 0.00     00");
}

}  // namespace
}  // namespace rpn
