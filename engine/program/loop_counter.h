#pragma once
// The loop counters of ISG and DSE: a register holding ccccc.fffii, the count
// ccccc (with the number's sign), the final value fff and the increment ii
// (00 counts as 1). Digits past the fifth decimal are ignored.

#include <optional>

namespace rpn {

struct LoopCount {
    double value;  // the register's new value, the count moved by the increment
    bool ends;     // the loop is over: the step after ISG or DSE is skipped
};

// The largest count a counter may hold; past it the decimals no longer fit a
// double's precision whole.
inline constexpr double kLoopCountLimit = 1e9;

// ISG: the count plus the increment; the loop ends once it is above the final
// value. nullopt for a value that is no counter (not finite, or a count past
// kLoopCountLimit either way).
std::optional<LoopCount> IncrementLoopCounter(double value);
// DSE: the count minus the increment; the loop ends once it is at or below the
// final value.
std::optional<LoopCount> DecrementLoopCounter(double value);

}  // namespace rpn
