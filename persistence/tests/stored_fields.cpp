/*
 * Builds a calculator state filled with awkward values and checks two states against each other
 * field by field. The two functions cover the same fields, so a field added to one belongs in the
 * other too: a value that is set but not compared can be lost unnoticed. Flags, texts and counts
 * go through EXPECT_EQ, while registers go through a bitwise check.
 */
#include "persistence/tests/stored_fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace rpn::test {

Calculator UnusualState() {
    Calculator calc;
    calc.bAudibleClicks = true;
    calc.DecimalMode = true;
    calc.EntryMode = true;
    calc.ExpoMode = true;
    calc.FunctionMode = true;
    calc.HelpMode = true;
    calc.AutoLift = false;
    calc.Integer = u"42";
    calc.Fraction = u"5";
    calc.Exponent = u"07";
    calc.IntegerSign = u"-";
    calc.ExponentSign = u"-";
    calc.RegX = 1.0 / 3.0;
    calc.RegY = -2.5e-300;
    calc.RegZ = 6.02214076e23;
    // Negative zero equals 0.0 under ==, so only a bitwise comparison notices that its sign was
    // lost.
    calc.RegT = -0.0;
    for (size_t i = 0; i < calc.RegS.size(); ++i) {
        // Every register gets its own value, so swapped registers show up: i = 0 gives 1/7, about
        // 0.142857, and i = 1 gives 1/8 - 100 = -99.875.
        calc.RegS[i] = 1.0 / static_cast<double>(i + 7) - 100.0 * static_cast<double>(i);
    }
    calc.DisplayMode = u"ENG";
    calc.DisplayPrecision = 3;
    calc.SuperMode = u"STO";
    calc.AngleMode = u"GRD";
    calc.DecimalLocation = 5;
    calc.RegLstX = 3.141592653589793;
    calc.Brightness = -4;
    return calc;
}

namespace {

void ExpectSameNumber(const char* name, double expected, double actual) {
    // Comparing bit patterns tells -0.0 from 0.0 and lets a NaN match an identical NaN; == would
    // decide both the other way.
    EXPECT_EQ(std::bit_cast<uint64_t>(expected), std::bit_cast<uint64_t>(actual))
        << name << ": expected " << expected << ", got " << actual;
}

}  // namespace

void ExpectSameStoredFields(const Calculator& expected, const Calculator& actual) {
    EXPECT_EQ(expected.bAudibleClicks, actual.bAudibleClicks);
    EXPECT_EQ(expected.DecimalMode, actual.DecimalMode);
    EXPECT_EQ(expected.EntryMode, actual.EntryMode);
    EXPECT_EQ(expected.ExpoMode, actual.ExpoMode);
    EXPECT_EQ(expected.FunctionMode, actual.FunctionMode);
    EXPECT_EQ(expected.HelpMode, actual.HelpMode);
    EXPECT_EQ(expected.AutoLift, actual.AutoLift);
    EXPECT_EQ(expected.Integer, actual.Integer);
    EXPECT_EQ(expected.Fraction, actual.Fraction);
    EXPECT_EQ(expected.Exponent, actual.Exponent);
    EXPECT_EQ(expected.IntegerSign, actual.IntegerSign);
    EXPECT_EQ(expected.ExponentSign, actual.ExponentSign);
    ExpectSameNumber("RegX", expected.RegX, actual.RegX);
    ExpectSameNumber("RegY", expected.RegY, actual.RegY);
    ExpectSameNumber("RegZ", expected.RegZ, actual.RegZ);
    ExpectSameNumber("RegT", expected.RegT, actual.RegT);
    for (size_t i = 0; i < expected.RegS.size(); ++i) {
        ExpectSameNumber(("RegS" + std::to_string(i)).c_str(), expected.RegS[i], actual.RegS[i]);
    }
    EXPECT_EQ(expected.DisplayMode, actual.DisplayMode);
    EXPECT_EQ(expected.DisplayPrecision, actual.DisplayPrecision);
    EXPECT_EQ(expected.SuperMode, actual.SuperMode);
    EXPECT_EQ(expected.AngleMode, actual.AngleMode);
    EXPECT_EQ(expected.DecimalLocation, actual.DecimalLocation);
    ExpectSameNumber("RegLstX", expected.RegLstX, actual.RegLstX);
    EXPECT_EQ(expected.Brightness, actual.Brightness);
}

}  // namespace rpn::test
