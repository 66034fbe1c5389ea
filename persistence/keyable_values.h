#pragma once
// What the keys and menus can put into each stored field. A state file or a
// profile value outside these is not one this calculator wrote: a state file
// holding one is refused whole, a profile value counts as missing.

#include <cstdint>

#include "engine/calculator.h"
#include "engine/text.h"

namespace rpn {

// The digits an entry text holds at most: ten for the mantissa (the integer
// and the fraction together), two for the exponent.
inline constexpr size_t kMaxMantissaDigits = 10;
inline constexpr size_t kMaxExponentDigits = 2;

// One predicate per kind of stored value.
bool IsKeyableFlag(int64_t value);                      // 0 or 1
bool IsKeyableDigits(TextView text, size_t maxDigits);  // "0" to "9" only, at most maxDigits
bool IsKeyableSign(TextView text);                      // " " or "-"
bool IsKeyableDisplayMode(TextView text);               // FIX, SCI, ENG
bool IsKeyablePrefix(TextView text);                    // "" or FIX SCI ENG STO RCL HYP
bool IsKeyableAngleMode(TextView text);                 // DEG, RAD, GRD
bool IsKeyableDecimalLocation(int32_t location);        // 0 to 12: none, or a column
bool IsKeyableBrightness(int32_t level);                // -4 to 4
// 0 to 9; ENG, which the keys refuse below 2, 2 to 9.
bool IsKeyablePrecision(TextView displayMode, int32_t precision);

// The name of the first stored field of `calc` that keys and menus cannot
// make, nullptr when there is none. Numbers are never refused: every double,
// not-a-number and the infinities included, can stand in a register.
const char* FirstUnkeyableField(const Calculator& calc);

}  // namespace rpn
