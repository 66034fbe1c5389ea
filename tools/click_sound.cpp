#include "tools/click_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rpn::tools {

std::vector<std::int16_t> SynthesizeClick() {
    // Two damped partials, a bright tick over a short woody knock, with a
    // sub-millisecond onset so the attack does not pop and a cosine tail
    // that reaches exactly zero at the last sample.
    constexpr double kRate = kClickSampleRate;
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    constexpr double kPeak = 0.55 * 32767.0;
    constexpr double kAttack = 0.0006;  // seconds
    constexpr double kTail = 0.012;     // seconds of final fade

    std::vector<std::int16_t> samples(static_cast<std::size_t>(kClickSampleCount));
    for (int n = 0; n < kClickSampleCount; ++n) {
        const double t = n / kRate;
        const double tick = std::sin(kTwoPi * 2400.0 * t) * std::exp(-t / 0.0035);
        const double knock = std::sin(kTwoPi * 620.0 * t) * std::exp(-t / 0.0090);
        const double onset =
            t < kAttack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / kAttack) : 1.0;
        const double left = (kClickSampleCount - 1 - n) / kRate;
        const double tail =
            left < kTail ? 0.5 - 0.5 * std::cos(std::numbers::pi * left / kTail) : 1.0;
        const double value = kPeak * onset * tail * (0.6 * tick + 0.5 * knock);
        samples[static_cast<std::size_t>(n)] =
            static_cast<std::int16_t>(std::clamp(std::lround(value), -32767L, 32767L));
    }
    return samples;
}

}  // namespace rpn::tools
