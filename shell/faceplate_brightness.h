#pragma once
// Brightness of the faceplate on 16-bit 5-5-5 pixels: blue in bits 0-4,
// green in bits 5-9, red in bits 10-14, bit 15 unused. Free of Qt so the
// arithmetic can be checked pixel by pixel.

#include <cstdint>
#include <span>

namespace rpn::shell {

inline constexpr int kFaceWidth = 240;
inline constexpr int kFaceHeight = 268;

// The step a level adds to (or takes from) each channel: 31 * |level| / 8
// rounded down, modulo 32 (3, 7, 11, 15 for levels 1..4). Any level is safe.
int BrightnessStep(int32_t level);

// One pixel at `level`: each channel raised by the step up to 31 when the
// level is positive, lowered down to 0 when negative; bit 15 cleared. Level 0
// returns the pixel unchanged.
uint16_t AdjustPixel(uint16_t pixel, int32_t level);

// One pixel with each channel moved by `step` (raised when positive, lowered
// when negative) and held within 0..31; bit 15 cleared.
uint16_t AdjustPixelBy(uint16_t pixel, int step);

// Every pixel in place.
void ApplyBrightness(std::span<uint16_t> pixels, int32_t level);

// 8-bit channels to a 5-5-5 pixel by keeping the top five bits of each.
constexpr uint16_t PackPixel(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
}

}  // namespace rpn::shell
