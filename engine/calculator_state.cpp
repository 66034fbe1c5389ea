/*
 * Compares two calculator states exactly and measures the memory one takes. Equality looks at
 * texts and modes first, then the stack, then the registers, and stops at the first difference.
 * The fields are listed by hand, so a new one must be added to the comparison, and a new text to
 * the byte count too.
 */
#include "engine/calculator_state.h"

#include <bit>
#include <tuple>

namespace rpn {

namespace {

// Compared as integers, so two not-a-numbers with different payloads also count as different.
bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

}  // namespace

bool CalculatorState::operator==(const CalculatorState& other) const {
    // The tuple holds references, so no text is copied for the comparison.
    const auto texts = [](const CalculatorState& s) {
        return std::tie(s.DisplayText, s.Integer, s.Fraction, s.Exponent, s.IntegerSign,
                        s.ExponentSign, s.DisplayMode, s.SuperMode, s.AngleMode);
    };
    const auto others = [](const CalculatorState& s) {
        return std::tie(s.DecimalMode, s.EntryMode, s.ExpoMode, s.FunctionMode, s.AutoLift,
                        s.HelpMode, s.DecimalLocation, s.DisplayPrecision);
    };
    if (texts(*this) != texts(other) || others(*this) != others(other)) return false;
    const std::array<double, 5> stack{RegX, RegLstX, RegY, RegZ, RegT};
    const std::array<double, 5> otherStack{other.RegX, other.RegLstX, other.RegY, other.RegZ,
                                           other.RegT};
    for (size_t i = 0; i < stack.size(); ++i) {
        if (!SameBits(stack[i], otherStack[i])) return false;
    }
    for (size_t i = 0; i < RegS.size(); ++i) {
        if (!SameBits(RegS[i], other.RegS[i])) return false;
    }
    return true;
}

size_t CalculatorState::Bytes() const {
    size_t units = 0;
    for (const Text* text : {&DisplayText, &Integer, &Fraction, &Exponent, &IntegerSign,
                             &ExponentSign, &DisplayMode, &SuperMode, &AngleMode}) {
        units += text->size();
    }
    // The size of the struct covers the string objects, and their characters are added at two
    // bytes each: 19 characters after a reset add 38 bytes.
    return sizeof(CalculatorState) + units * sizeof(char16_t);
}

}  // namespace rpn
