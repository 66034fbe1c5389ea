#pragma once
// What the keys and menu commands change: the stack, LAST X, the registers,
// the entry, the modes, the shift and the prefix, and the display text built
// from them. The calculator holds its state in these fields; a copy of them is
// what an undo step puts back.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/text.h"

namespace rpn {

struct CalculatorState {
    Text DisplayText;  // main line without its point; not stored
    bool DecimalMode = false;
    bool EntryMode = false;
    bool ExpoMode = false;
    bool FunctionMode = false;
    bool AutoLift = true;
    bool HelpMode = false;
    Text Integer;
    Text Fraction;
    Text Exponent;
    Text IntegerSign;
    Text ExponentSign;
    int32_t DecimalLocation = 3;  // one-based column of the point; 0 for none
    double RegX = 0;
    double RegLstX = 0;
    double RegY = 0;
    double RegZ = 0;
    double RegT = 0;
    std::array<double, 10> RegS{};
    Text DisplayMode;
    int32_t DisplayPrecision = 6;
    Text SuperMode;
    Text AngleMode;

    // Field by field; numbers compare by their bits, so a not-a-number in X
    // equals itself and 0 differs from -0.
    bool operator==(const CalculatorState& other) const;
    // The memory it holds, its texts included, in bytes.
    size_t Bytes() const;
};

}  // namespace rpn
