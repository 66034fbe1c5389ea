#pragma once
// The key click: a short, soft tick that fades to silence.

#include <cstdint>
#include <vector>

namespace rpn::tools {

inline constexpr std::uint32_t kClickSampleRate = 22050;
inline constexpr int kClickSampleCount = 1079;  // about 49 ms

// The same samples on every run, so the committed file only changes when
// this code does.
std::vector<std::int16_t> SynthesizeClick();

}  // namespace rpn::tools
