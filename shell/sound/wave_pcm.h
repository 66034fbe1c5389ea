#pragma once
// The samples of a RIFF WAVE file, read without trusting any of its sizes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rpn::sound {

struct WavePcm {
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;          // frames per second
    std::uint16_t bits = 0;          // 8 (unsigned) or 16 (signed, little-endian)
    std::vector<std::uint8_t> data;  // whole frames only

    std::size_t FrameBytes() const { return std::size_t{channels} * bits / 8; }
};

// The PCM samples of the file, or nothing when it is not an uncompressed WAVE
// of 1 or 2 channels, 8 or 16 bits, 8000 to 192000 frames per second. A data
// chunk that claims more than the file holds is cut to what is there.
std::optional<WavePcm> ReadWavePcm(const std::uint8_t* bytes, std::size_t size);

}  // namespace rpn::sound
