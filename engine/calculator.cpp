/*
 * Sets and clears the calculator's state, moves its stack and feeds it single keys. Construction
 * goes through the full reset; the two clears touch less, but empty the entry texts through the
 * same helper. The angle and random helpers hand the angle mode or a fresh draw to free functions.
 */
#include "engine/calculator.h"

#include "engine/scientific.h"

namespace rpn {

namespace {
// The SCI 6 line of zero, which reset and the clear operations store directly.
constexpr char16_t kZeroLine[] = u" 0000000 00";
// One-based: the point follows the second character, so the line reads " 0.000000 00".
constexpr int32_t kZeroLinePoint = 3;
}  // namespace

Calculator::Calculator() : random_(std::random_device{}()) { ResetState(); }

void Calculator::ResetState() {
    bAudibleClicks = false;
    DisplayText = kZeroLine;
    DecimalMode = EntryMode = ExpoMode = false;
    FunctionMode = false;
    AutoLift = true;
    HelpMode = false;
    ClearEntryTexts();
    DecimalLocation = kZeroLinePoint;
    RegX = RegY = RegZ = RegT = 0;
    RegS.fill(0);
    DisplayMode = u"SCI";
    DisplayPrecision = 6;
    SuperMode.clear();
    AngleMode = u"DEG";
    Brightness = 0;
}

void Calculator::ClearEntryTexts() {
    Integer.clear();
    Fraction.clear();
    Exponent.clear();
    IntegerSign = u" ";
    ExponentSign = u" ";
}

// Works from the top down, so each register is read before it is overwritten; the old T is lost.
void Calculator::LiftStack() {
    RegT = RegZ;
    RegZ = RegY;
    RegY = RegX;
}

void Calculator::DropStack() {
    RegY = RegZ;
    RegZ = RegT;
    AutoLift = true;
}

// Unlike the reset, this keeps the display and angle modes, the precision and a pending prefix.
void Calculator::ClearAll() {
    DecimalMode = EntryMode = ExpoMode = FunctionMode = HelpMode = false;
    AutoLift = true;
    ClearEntryTexts();
    RegX = RegY = RegZ = RegT = 0;
    RegS.fill(0);
    DisplayText = kZeroLine;
    DecimalLocation = kZeroLinePoint;
}

void Calculator::ClearEntry() {
    DecimalMode = EntryMode = ExpoMode = false;
    AutoLift = false;
    ClearEntryTexts();
    RegX = 0;
    DisplayText = kZeroLine;
}

void Calculator::PressKey(int code) {
    CurrentKey = code;
    ProcessKey();
    CurrentKey = 0;
}

double Calculator::ToRadians(double x) const { return rpn::ToRadians(AngleMode, x); }
double Calculator::FromRadians(double x) const { return rpn::FromRadians(AngleMode, x); }

double Calculator::RandomFraction() { return rpn::RandomFraction(random_()); }

}  // namespace rpn
