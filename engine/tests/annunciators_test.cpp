/*
 * Checks the texts and marks that the calculator shows around its main number: stack lines, digit
 * groups, the mode tag, and the places of the point and separators. The tests set the public
 * display fields of a Calculator directly, so they can also try values outside the usual modes and
 * ranges.
 */
#include <gtest/gtest.h>

#include "engine/calculator.h"
#include "engine/display_marks.h"

namespace rpn {
namespace {

struct StackLineCase {
    const char16_t* mode;
    int precision;
    double value;
    const char* line;
};

// In FIX 4, 1234567.891 would need eleven digits and is expected in exponent form, while the ten
// digits of 1234567890 still fit in FIX 0. An unknown mode gives a plain 0.
TEST(StackLineText, GroupsDigitsInFixOnly) {
    for (const auto& c : {StackLineCase{u"FIX", 2, 1234567.891, " 1,234,567.89"},
                          StackLineCase{u"FIX", 2, -1234.5, "-1,234.50"},
                          StackLineCase{u"FIX", 2, 123456.7, " 123,456.70"},
                          StackLineCase{u"FIX", 0, 1234567890, " 1,234,567,890."},
                          StackLineCase{u"FIX", 0, 42, " 42."},
                          StackLineCase{u"FIX", 4, 1234567.891, " 1.2346   06"},
                          StackLineCase{u"SCI", 6, 0, " 0.000000 00"},
                          StackLineCase{u"ENG", 3, 12345.678, " 12.35    03"},
                          StackLineCase{u"NONE", 3, 12345.678, "0"}}) {
        Calculator calc;
        calc.DisplayMode = c.mode;
        calc.DisplayPrecision = c.precision;
        EXPECT_EQ(ToUtf8(calc.StackLineText(c.value)), c.line);
    }
}

// In " 123.45" a group ends right behind the blank sign column, so no comma may follow it.
TEST(InsertDigitGroups, OnlyWhereADigitStandsAhead) {
    EXPECT_EQ(InsertDigitGroups(u" 123.45"), u" 123.45");
    EXPECT_EQ(InsertDigitGroups(u"-1234."), u"-1,234.");
    EXPECT_EQ(InsertDigitGroups(u" 1234567890."), u" 1,234,567,890.");
    EXPECT_EQ(InsertDigitGroups(u"no point"), u"no point");
}

TEST(ModeTag, ModeDotPrecision) {
    Calculator calc;
    EXPECT_EQ(calc.ModeTag(), u"SCI.6");
    calc.DisplayMode = u"FIX";
    calc.DisplayPrecision = 0;
    EXPECT_EQ(calc.ModeTag(), u"FIX.0");
    calc.DisplayMode = u"ENG";
    calc.DisplayPrecision = 9;
    EXPECT_EQ(calc.ModeTag(), u"ENG.9");
    // A precision out of range must still show as one character, which keeps the tag at five. The
    // smallest value is written as a subtraction because 2147483648 does not fit an int, and the
    // list needs one type.
    for (int32_t precision : {2147483647, -2147483647 - 1, -48, 1000}) {
        calc.DisplayPrecision = precision;
        EXPECT_EQ(calc.ModeTag().size(), 5u) << precision;
    }
}

TEST(ModeTag, AStoredModeTextOfAnyLengthShowsItsFirstThreeLetters) {
    Calculator calc;
    calc.DisplayMode = Text(1000000, u'X');
    calc.DisplayPrecision = 4;
    EXPECT_EQ(calc.ModeTag(), u"XXX.4");
    calc.DisplayMode = u"FX";
    EXPECT_EQ(calc.ModeTag(), u"FX.4");
    EXPECT_EQ(ShownModeText(u"HYPERBOLIC"), u"HYP");
    EXPECT_EQ(ShownModeText(u""), u"");
}

// Positions are character indexes with the sign column as 0, and -1 means no point. For "
// 123456789" a point after 7 and separators after 1 and 4 read as 1,234,567.89.
struct MarksCase {
    const char16_t* text;
    int point;
    bool entry;
    bool expo;
    int point_after;
    std::vector<int> separators;
};

TEST(MainLineMarks, PointAndSeparatorsFollowThePointOrTheEndOfTheNumber) {
    // Outside entry the expected point stands two below DecimalLocation, so 9 gives 7; 1000 and -5
    // fall outside the text and give no marks. During entry the groups are counted from the end of
    // the mantissa instead.
    for (const auto& c : {
             MarksCase{u" 1234500 03", 3, false, false, 1, {}},
             MarksCase{u" 123456789", 9, false, false, 7, {1, 4}},
             MarksCase{u" 1234567890", 12, false, false, 10, {1, 4, 7}},
             MarksCase{u" 1234567", 0, true, false, -1, {1, 4}},
             MarksCase{u" 1234567 05", 0, true, true, -1, {1, 4}},
             MarksCase{u" 1234567-05", 0, true, true, -1, {}},
             MarksCase{u"ERROR: NaN", 0, false, false, -1, {}},
             MarksCase{u"0", 0, false, false, -1, {}},
             MarksCase{u" 12", 1000, false, false, -1, {}},
             MarksCase{u" 12", -5, false, false, -1, {}},
             MarksCase{u"", 3, false, false, -1, {}},
         }) {
        Calculator calc;
        calc.DisplayText = c.text;
        calc.DecimalLocation = c.point;
        calc.EntryMode = c.entry;
        calc.ExpoMode = c.expo;
        const DisplayMarks marks = MainLineMarks(calc);
        EXPECT_EQ(marks.pointAfter, c.point_after) << ToUtf8(c.text);
        EXPECT_EQ(marks.separatorsAfter, c.separators) << ToUtf8(c.text);
    }
}

}  // namespace
}  // namespace rpn
