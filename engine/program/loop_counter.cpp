#include "engine/program/loop_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rpn {

namespace {

struct Counter {
    double count;   // a whole number, signed
    int64_t fffii;  // the five decimals as one number
};

std::optional<Counter> ReadCounter(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    if (whole >= kLoopCountLimit) return std::nullopt;
    // Rounded at the seventh decimal, then cut at the fifth: a value keyed as
    // 3.001 that the double holds as 3.000999999... still reads final 1.
    const int64_t sevenths = std::llround((magnitude - whole) * 1e7);
    return Counter{std::signbit(value) ? -whole : whole, std::min<int64_t>(sevenths / 100, 99999)};
}

// The counter with its new count, as the double nearest its decimal text, so
// that it reads as keyed and shows its decimals whole.
double CounterValue(double count, int64_t fffii) {
    const double scaled = std::fabs(count) * 1e5 + static_cast<double>(fffii);
    return (count < 0 ? -scaled : scaled) / 1e5;
}

double Increment(int64_t fffii) {
    const int64_t ii = fffii % 100;
    return static_cast<double>(ii == 0 ? 1 : ii);
}

double Final(int64_t fffii) { return static_cast<double>(fffii / 100); }

}  // namespace

std::optional<LoopCount> IncrementLoopCounter(double value) {
    const std::optional<Counter> counter = ReadCounter(value);
    if (!counter) return std::nullopt;
    const double count = counter->count + Increment(counter->fffii);
    return LoopCount{CounterValue(count, counter->fffii), count > Final(counter->fffii)};
}

std::optional<LoopCount> DecrementLoopCounter(double value) {
    const std::optional<Counter> counter = ReadCounter(value);
    if (!counter) return std::nullopt;
    const double count = counter->count - Increment(counter->fffii);
    return LoopCount{CounterValue(count, counter->fffii), count <= Final(counter->fffii)};
}

}  // namespace rpn
