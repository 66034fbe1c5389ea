// One keypad key acting on the state: the primary and shifted actions, the
// prefixes, and the end steps that clear the shift and rebuild the display.

#include <cmath>

#include "engine/calculator.h"
#include "engine/key_codes.h"
#include "engine/scientific.h"

namespace rpn {

namespace {
// The standard functions are overloaded, so their bare names could not be deduced as the template
// argument of MonadicOperation; these wrappers can. Input outside the domain needs no test here:
// Ln(0) gives minus infinity and Sqrt(-1) gives NaN, which UpdateDisplay turns into an error text.
double Exp(double x) { return std::exp(x); }
double Ln(double x) { return std::log(x); }
double TenPow(double x) { return std::pow(10.0, x); }
double Log10(double x) { return std::log10(x); }
double Reciprocal(double x) { return 1.0 / x; }
double Sqrt(double x) { return std::sqrt(x); }
double Square(double x) { return x * x; }
}  // namespace

// Replaces X by f(X) and leaves Y, Z and T alone. The old X goes to RegLstX before it is
// overwritten, and EndEntry runs before either step reads RegX.
template <typename Function>
void Calculator::MonadicOperation(Function f) {
    EndEntry();
    RegLstX = RegX;
    RegX = f(RegX);
    AutoLift = true;
}

// Passes Y first and X second, which matters for minus, divide and power: Y 6 and X 2 divide to 3.
// The result is in RegX before DropStack closes the gap.
template <typename Function>
void Calculator::DyadicOperation(Function g) {
    EndEntry();
    RegLstX = RegX;
    RegX = g(RegY, RegX);
    DropStack();
}

// The lift must come before the assignment, or the old X would be overwritten before it could move
// up. RegLstX is not set here; a caller that wants it saved does so first.
void Calculator::RecallValue(double value) {
    EndEntry();
    LiftStack();
    RegX = value;
    AutoLift = true;
}

// Callers return from ActOnKey straight after this, since its end steps would clear the prefix
// just set. That is why the shift is ended and the display rebuilt here. A prefix already pending
// is replaced.
void Calculator::ArmPrefix(const char16_t* prefix) {
    FunctionMode = false;
    SuperMode = prefix;
    UpdateDisplay();
}

// Both results are computed before either register is written, as each needs the old X and Y. X 3
// and Y 4 give 5 in X and the angle in Y.
void Calculator::ToPolar() {
    EndEntry();
    RegLstX = RegX;
    const double theta = FromRadians(std::atan(RegY / RegX));
    const double r = std::sqrt((RegY * RegY) + (RegX * RegX));
    RegX = r;
    RegY = theta;
    AutoLift = true;
}

// The angle is taken from Y and the radius from X. Both are copied first, because Y is overwritten
// before X is computed.
void Calculator::ToRectangular() {
    EndEntry();
    const double a = ToRadians(RegY);
    const double r = RegX;
    RegY = r * std::sin(a);
    RegX = r * std::cos(a);
    AutoLift = true;
}

// A pending prefix takes the digit as its argument; otherwise, and also under HYP, the digit goes
// into the entry. The prefix is left set here and cleared by the end steps of ActOnKey.
void Calculator::DigitKey(int digit) {
    if (SuperMode == u"FIX" || SuperMode == u"SCI" || SuperMode == u"ENG") {
        // ENG moves the point up to two places right, so it needs two decimals: with one, 1.5e5
        // would push the point past a blank. Digits 0 and 1 therefore change nothing, though the
        // prefix still ends.
        if (SuperMode == u"ENG" && digit < 2) return;
        DisplayMode = SuperMode;
        DisplayPrecision = digit;
        return;
    }
    if (SuperMode == u"STO") {
        EndEntry();
        RegS[static_cast<size_t>(digit)] = RegX;
        AutoLift = true;
        return;
    }
    if (SuperMode == u"RCL") {
        RecallValue(RegS[static_cast<size_t>(digit)]);
        return;
    }
    KeyDigitIntoEntry(digit);
}

// Runs CurrentKey through the unshifted or the shifted switch, then the common end steps. Only the
// keys that arm a prefix return early.
void Calculator::ActOnKey() {
    using namespace key;
    const int code = CurrentKey;
    const bool hyp = SuperMode == u"HYP";

    if (!FunctionMode) {
        switch (code) {
            case kExp: MonadicOperation(Exp); break;
            case kTenPow: MonadicOperation(TenPow); break;
            case kSin:
                // The angle mode applies to the circular function only; the hyperbolic one takes x
                // as it is.
                MonadicOperation(
                    [&](double x) { return hyp ? std::sinh(x) : std::sin(ToRadians(x)); });
                break;
            case kCos:
                MonadicOperation(
                    [&](double x) { return hyp ? std::cosh(x) : std::cos(ToRadians(x)); });
                break;
            case kTan:
                MonadicOperation(
                    [&](double x) { return hyp ? std::tanh(x) : std::tan(ToRadians(x)); });
                break;
            case kReciprocal: MonadicOperation(Reciprocal); break;
            case kSqrt: MonadicOperation(Sqrt); break;
            case kEex:
                if (EntryMode) EntryExponent();
                break;
            case kSeven: DigitKey(7); break;
            case kEight: DigitKey(8); break;
            case kNine: DigitKey(9); break;
            case kDivide: DyadicOperation([](double y, double x) { return y / x; }); break;
            case kSwap:
                EndEntry();
                std::swap(RegX, RegY);
                AutoLift = true;
                break;
            case kChs:
                if (EntryMode) {
                    EntryChangeSign();
                } else {
                    // Outside an entry X is negated in place, and RegLstX keeps its value.
                    RegX = -RegX;
                    AutoLift = true;
                }
                break;
            case kFour: DigitKey(4); break;
            case kFive: DigitKey(5); break;
            case kSix: DigitKey(6); break;
            case kMultiply: DyadicOperation([](double y, double x) { return y * x; }); break;
            case kLastX: RecallValue(RegLstX); break;
            case kEnter:
                EndEntry();
                LiftStack();
                // ENTER ends with AutoLift false where the functions set it true: by RPN custom
                // the number keyed next replaces the copy in X, so 3 ENTER 4 + gives 7.
                AutoLift = false;
                break;
            case kOne: DigitKey(1); break;
            case kTwo: DigitKey(2); break;
            case kThree: DigitKey(3); break;
            case kMinus: DyadicOperation([](double y, double x) { return y - x; }); break;
            case kZero: DigitKey(0); break;
            case kPoint:
                if (EntryMode) {
                    EntryDecimalPoint();
                } else {
                    // Also after a STO, RCL or FIX 0 prefix took the digit: the
                    // point is marked though no number is being keyed.
                    DigitKey(0);
                    MarkDecimalPoint();
                }
                break;
            case kBackspace:
                if (EntryMode)
                    EntryBackspace();
                else
                    ClearEntry();
                break;
            case kPlus: DyadicOperation([](double y, double x) { return y + x; }); break;
            default: break;  // F, the lower half of ENTER, no key, codes off the keypad
        }
    } else {
        switch (code) {
            case kExp: MonadicOperation(Ln); break;
            case kTenPow: MonadicOperation(Log10); break;
            case kSin:
                // For the inverses the conversion is applied to the result, not to the argument.
                MonadicOperation(
                    [&](double x) { return hyp ? ArcSinh(x) : FromRadians(std::asin(x)); });
                break;
            case kCos:
                MonadicOperation(
                    [&](double x) { return hyp ? ArcCosh(x) : FromRadians(std::acos(x)); });
                break;
            case kTan:
                MonadicOperation(
                    [&](double x) { return hyp ? ArcTanh(x) : FromRadians(std::atan(x)); });
                break;
            case kReciprocal:
                DyadicOperation([](double y, double x) { return std::pow(y, x); });
                break;
            case kSqrt: MonadicOperation(Square); break;
            case kEex: RecallValue(PiConstant); break;
            case kSeven: ArmPrefix(u"FIX"); return;
            case kEight: ArmPrefix(u"SCI"); return;
            case kNine: ArmPrefix(u"ENG"); return;
            // Percent does not use DyadicOperation, which would drop the stack. Y stays for a
            // following plus or minus: Y 200 and X 15 give X 30, and plus then makes 230.
            case kDivide:
                EndEntry();
                RegLstX = RegX;
                RegX = (RegY * RegX) * 0.01;
                AutoLift = true;
                break;
            // X, Y, Z, T of 1, 2, 3, 4 become 2, 3, 4, 1. X is saved first because it is the first
            // register overwritten.
            case kSwap: {
                EndEntry();
                const double x = RegX;
                RegX = RegY;
                RegY = RegZ;
                RegZ = RegT;
                RegT = x;
                AutoLift = true;
                break;
            }
            // The reverse of roll down, filled from T downwards so that each register is read
            // before it is replaced: 1, 2, 3, 4 become 4, 1, 2, 3.
            case kChs: {
                EndEntry();
                const double t = RegT;
                RegT = RegZ;
                RegZ = RegY;
                RegY = RegX;
                RegX = t;
                AutoLift = true;
                break;
            }
            // Only the setting changes; numbers already in the registers are not converted.
            case kFour: AngleMode = u"DEG"; break;
            case kFive: AngleMode = u"RAD"; break;
            case kSix: AngleMode = u"GRD"; break;
            case kMultiply: MonadicOperation(Factorial); break;
            case kLastX: ArmPrefix(u"HYP"); return;
            case kEnter:
                EndEntry();
                // RecallValue does not save X, so it is saved here, after EndEntry.
                RegLstX = RegX;
                RecallValue(RandomFraction());
                break;
            case kOne: ToPolar(); break;
            case kTwo: ToRectangular(); break;
            case kThree: MonadicOperation(RadiansToDegrees); break;
            case kMinus: MonadicOperation(DegreesToRadians); break;
            case kZero: ArmPrefix(u"STO"); return;
            case kPoint: ArmPrefix(u"RCL"); return;
            case kBackspace: ClearEntry(); break;
            case kPlus: ClearAll(); break;
            default: break;
        }
    }

    if (code == kShift) {
        FunctionMode = !FunctionMode;
        // A second F cancels the first. HYP alone survives F, so that F LSTx, F, SIN reaches the
        // inverse hyperbolic sine; STO, RCL and the display prefixes are dropped.
        if (SuperMode != u"HYP") SuperMode.clear();
    } else {
        FunctionMode = false;
        SuperMode.clear();
    }
    // Comes last because it also corrects RegX: after 1/x of 0 it finds infinity, sets X to 0 and
    // shows the error.
    UpdateDisplay();
}

}  // namespace rpn
