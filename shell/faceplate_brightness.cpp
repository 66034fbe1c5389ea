/*
 * Shifts the three five-bit channels of packed pixels by a step computed from the level, whose
 * sign gives the direction.
 */
#include "shell/faceplate_brightness.h"

#include <algorithm>

namespace rpn::shell {

int BrightnessStep(int32_t level) {
    // Widened to 64 bits first, so that neither negating INT32_MIN nor multiplying by 31
    // overflows.
    const int64_t magnitude = level < 0 ? -static_cast<int64_t>(level) : level;
    return static_cast<int>((31 * magnitude / 8) % 32);
}

uint16_t AdjustPixel(uint16_t pixel, int32_t level) {
    if (level == 0) return pixel;
    const int step = BrightnessStep(level);
    return AdjustPixelBy(pixel, level > 0 ? step : -step);
}

uint16_t AdjustPixelBy(uint16_t pixel, int step) {
    uint16_t result = 0;
    for (int shift : {0, 5, 10}) {
        // Clamping before packing keeps a channel out of its neighbour's bits: 30 + 7 gives 31.
        const int channel = std::clamp(((pixel >> shift) & 0x1F) + step, 0, 31);
        result = static_cast<uint16_t>(result | (channel << shift));
    }
    return result;
}

void ApplyBrightness(std::span<uint16_t> pixels, int32_t level) {
    if (level == 0) return;
    for (uint16_t& pixel : pixels) pixel = AdjustPixel(pixel, level);
}

}  // namespace rpn::shell
