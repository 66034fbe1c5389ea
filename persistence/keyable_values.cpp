/*
 * Decides whether a calculator's stored fields hold values within the limits set here for what the
 * keys can enter. Small predicates each test one kind of value against a digit count, a range or a
 * short list of words. FirstUnkeyableField runs them over a Calculator in a fixed order and stops
 * at the first that fails; nothing is modified.
 */
#include "persistence/keyable_values.h"

#include <algorithm>
#include <initializer_list>

namespace rpn {

namespace {

// The display line has eleven cells and the point sits between two of them:
// its one-based column, counted with the point in place, is at most twelve.
constexpr int32_t kLastPointColumn = 12;
constexpr int32_t kMaxPrecision = 9;
constexpr int32_t kMinEngPrecision = 2;  // ENG 0 and ENG 1 are refused by the keys
constexpr int32_t kMaxBrightness = 4;

bool IsOneOf(TextView text, std::initializer_list<const char16_t*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char16_t* word) { return text == word; });
}

}  // namespace

bool IsKeyableFlag(int64_t value) { return value == 0 || value == 1; }

// Empty text passes, since all_of is true for no characters; a sign, point or blank fails.
bool IsKeyableDigits(TextView text, size_t maxDigits) {
    return text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The sign must be one blank or one minus: empty text and "+" are refused.
bool IsKeyableSign(TextView text) { return IsOneOf(text, {u" ", u"-"}); }

bool IsKeyableDisplayMode(TextView text) { return IsOneOf(text, {u"FIX", u"SCI", u"ENG"}); }

// The lower bound depends on the mode: precision 1 passes with FIX but fails with ENG.
bool IsKeyablePrecision(TextView displayMode, int32_t precision) {
    const int32_t lowest = displayMode == u"ENG" ? kMinEngPrecision : 0;
    return precision >= lowest && precision <= kMaxPrecision;
}

bool IsKeyablePrefix(TextView text) {
    return IsOneOf(text, {u"", u"FIX", u"SCI", u"ENG", u"STO", u"RCL", u"HYP"});
}

bool IsKeyableAngleMode(TextView text) { return IsOneOf(text, {u"DEG", u"RAD", u"GRD"}); }

bool IsKeyableDecimalLocation(int32_t location) {
    return location >= 0 && location <= kLastPointColumn;
}

bool IsKeyableBrightness(int32_t level) {
    return level >= -kMaxBrightness && level <= kMaxBrightness;
}

// Returns a string literal, which the caller must not free, or nullptr when every check passes.
const char* FirstUnkeyableField(const Calculator& calc) {
    if (!IsKeyableDigits(calc.Integer, kMaxMantissaDigits)) return "Integer";
    // Integer and Fraction share one digit budget. The check above must come first: it keeps this
    // unsigned subtraction from wrapping round to a huge limit.
    if (!IsKeyableDigits(calc.Fraction, kMaxMantissaDigits - calc.Integer.size()))
        return "Fraction";
    if (!IsKeyableDigits(calc.Exponent, kMaxExponentDigits)) return "Exponent";
    if (!IsKeyableSign(calc.IntegerSign)) return "IntegerSign";
    if (!IsKeyableSign(calc.ExponentSign)) return "ExponentSign";
    if (!IsKeyableDisplayMode(calc.DisplayMode)) return "DisplayMode";
    if (!IsKeyablePrecision(calc.DisplayMode, calc.DisplayPrecision)) return "DisplayPrecision";
    if (!IsKeyablePrefix(calc.SuperMode)) return "SuperMode";
    if (!IsKeyableAngleMode(calc.AngleMode)) return "AngleMode";
    if (!IsKeyableDecimalLocation(calc.DecimalLocation)) return "DecimalLocation";
    if (!IsKeyableBrightness(calc.Brightness)) return "Brightness";
    return nullptr;
}

}  // namespace rpn
