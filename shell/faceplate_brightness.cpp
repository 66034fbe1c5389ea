#include "shell/faceplate_brightness.h"

#include <algorithm>

namespace rpn::shell {

int BrightnessStep(int32_t level) {
    const int64_t magnitude = level < 0 ? -static_cast<int64_t>(level) : level;
    return static_cast<int>((31 * magnitude / 8) % 32);
}

uint16_t AdjustPixel(uint16_t pixel, int32_t level) {
    if (level == 0) return pixel;
    const int step = BrightnessStep(level);
    uint16_t result = 0;
    for (int shift : {0, 5, 10}) {
        int channel = (pixel >> shift) & 0x1F;
        channel = level > 0 ? std::min(31, channel + step) : std::max(0, channel - step);
        result = static_cast<uint16_t>(result | (channel << shift));
    }
    return result;
}

void ApplyBrightness(std::span<uint16_t> pixels, int32_t level) {
    if (level == 0) return;
    for (uint16_t& pixel : pixels) pixel = AdjustPixel(pixel, level);
}

}  // namespace rpn::shell
