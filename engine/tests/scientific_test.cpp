/*
 * Checks the scientific functions at two levels: the formulas called directly, and the same
 * functions reached through key presses, with their effect on the stack, LAST X and the display.
 * Many expected values deliberately differ from the mathematical ones, because the formulas use a
 * ten-decimal pi and a series for the factorial. Making the functions more accurate would
 * therefore break these tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scientific.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

// Library functions may differ in the last bit; the formulas around them may not.
void ExpectClose(double actual, double expected) {
    // The tolerance is relative, about 5e-14 for an expected 53.13. The tiny absolute part keeps
    // it above zero when the expected value is 0.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-15 + 1e-300) << actual;
}

TEST(Scientific, PiConstantIsTenDecimalsOfPi) {
    EXPECT_EQ(PiConstant, 3.1415926535);
    EXPECT_NEAR(M_PI - PiConstant, 8.98e-11, 1e-13);
}

TEST(Scientific, TrigonometryInDegreesShowsTheShortPi) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kEight, kZero, kSin});
    // The sine of 180 degrees is not 0 but the gap between pi and PiConstant, about 8.98e-11; the
    // cosine of 90 degrees shows half that gap.
    EXPECT_NEAR(calc.RegX, 8.979274e-11, 1e-16);
    Press(calc, {kNine, kZero, kCos});
    EXPECT_NEAR(calc.RegX, 4.4896370e-11, 1e-17);
    Press(calc, {kFour, kFive, kTan});
    EXPECT_NEAR(calc.RegX, 0.99999999995510, 1e-14);
    Press(calc, {kOne, kShift, kSin});
    // The arc sine of 1 is divided by the short pi, so it comes out slightly above 90.
    EXPECT_NEAR(calc.RegX, 90.000000002572, 1e-11);
    EXPECT_EQ(ToUtf8(calc.DisplayText), " 9000000 01");
}

TEST(Scientific, GradsMakeAHundredARightAngle) {
    Calculator calc = Cleared();
    Press(calc, {kShift, kSix, kOne, kShift, kSin});
    EXPECT_NEAR(calc.RegX, 100.00000000286, 1e-11);
}

TEST(Scientific, OtherAngleTextsPassAnglesThrough) {
    // The match is exact and case-sensitive: even "deg" in lower case is treated as radians.
    for (const char16_t* mode : {u"RAD", u"", u"deg", u"XYZ"}) {
        EXPECT_EQ(ToRadians(mode, 1.25), 1.25);
        EXPECT_EQ(FromRadians(mode, 1.25), 1.25);
    }
}

TEST(Scientific, PolarConversionUsesTheOneArgumentArcTangent) {
    Calculator calc = Cleared();
    Press(calc, {kFour, kEnter, kThree, kShift, kOne});
    EXPECT_EQ(calc.RegX, 5);
    ExpectClose(calc.RegY, 53.130102355674545);
    EXPECT_EQ(calc.RegLstX, 3);
    // With x = -3 and y = 4 the angle is the arc tangent of 4/-3, about -53.13. A two-argument arc
    // tangent would give about 126.87.
    Press(calc, {kShift, kBackspace, kFour, kEnter, kThree, kChs, kShift, kOne});
    EXPECT_EQ(calc.RegX, 5);
    ExpectClose(calc.RegY, -53.130102355674545);
}

TEST(Scientific, RectangularConversionLeavesLastXAlone) {
    Calculator calc = Cleared();
    // The radius 2 is in X and the angle 30 in Y; they become 2 cos 30 and 2 sin 30. LAST X keeps
    // its 0, whereas the polar conversion above stores the old X there.
    Press(calc, {kThree, kZero, kEnter, kTwo, kShift, kTwo});
    ExpectClose(calc.RegX, 1.7320508075838428);
    ExpectClose(calc.RegY, 0.999999999974079);
    EXPECT_EQ(calc.RegLstX, 0);
    EXPECT_TRUE(calc.AutoLift);
}

TEST(Scientific, DegreeAndRadianKeysIgnoreTheAngleMode) {
    EXPECT_EQ(RadiansToDegrees(PiConstant), 180);
    EXPECT_EQ(DegreesToRadians(180), 3.1415926535000005);
    Calculator calc = Cleared();
    Press(calc, {kShift, kFive, kShift, kEex, kShift, kThree});
    EXPECT_EQ(calc.RegX, 180) << "->DEG in RAD mode";
    // Works on the 180 that the previous conversion left in X.
    Press(calc, {kShift, kSix, kShift, kMinus});
    EXPECT_EQ(calc.RegX, 3.1415926535000005) << "->RAD in GRD mode";
}

struct FactorialCase {
    double x;
    double expected;
};

TEST(Scientific, FactorialFollowsTheSeries) {
    // These are the results of the series, not exact factorials: 5 gives slightly less than 120.
    for (auto [x, expected] :
         {FactorialCase{5, 119.99999999999974}, FactorialCase{0, 0.9999999999999999},
          FactorialCase{0.5, 0.8862269254527537}}) {
        ExpectClose(Factorial(x), expected);
    }
    EXPECT_NEAR(Factorial(69) / 1.71122e98, 1, 1e-5);
    EXPECT_NEAR(Factorial(70) / 1.19786e100, 1, 1e-5);
    // The true factorial of 170 still fits in a double, but the computation overflows on the way.
    EXPECT_TRUE(std::isinf(Factorial(170)));
    EXPECT_FALSE(std::isfinite(Factorial(-1)));
    EXPECT_TRUE(std::isnan(Factorial(-7)));
}

TEST(Scientific, FactorialErrorsReachTheDisplay) {
    Calculator calc = Cleared();
    // The factorial of 70 is finite, about 1.198e100, but beyond the display's range, hence OVR.
    // For 170 the result itself is infinite, hence Inf.
    Press(calc, {kSeven, kZero, kShift, kMultiply});
    EXPECT_EQ(ToUtf8(calc.DisplayText), "ERROR: OVR");
    Press(calc, {kOne, kSeven, kZero, kShift, kMultiply});
    EXPECT_EQ(ToUtf8(calc.DisplayText), "ERROR: Inf");
}

TEST(Scientific, InverseHyperbolicFunctions) {
    ExpectClose(ArcSinh(1), std::log(1 + std::sqrt(2.0)));
    ExpectClose(ArcCosh(2), std::log(2 + std::sqrt(3.0)));
    ExpectClose(ArcTanh(0.5), std::log(3.0) * 0.5);
    // Below 1 the inverse hyperbolic cosine has no real value, and the inverse tangent has a pole
    // at 1.
    EXPECT_TRUE(std::isnan(ArcCosh(0.5)));
    EXPECT_TRUE(std::isinf(ArcTanh(1)));
}

TEST(Scientific, RandomNumbersSpanZeroToOneInclusive) {
    EXPECT_EQ(RandomFraction(0), 0);
    // The largest 32-bit value maps to exactly 1, so the upper end is included.
    EXPECT_EQ(RandomFraction(4294967295UL), 1);
    Calculator calc = Cleared();
    Press(calc, {kFive, kShift, kEnter});
    EXPECT_GE(calc.RegX, 0);
    EXPECT_LE(calc.RegX, 1);
    // The 5 is both lifted to Y and saved in LAST X.
    EXPECT_EQ(calc.RegY, 5);
    EXPECT_EQ(calc.RegLstX, 5);
}

}  // namespace
}  // namespace rpn
