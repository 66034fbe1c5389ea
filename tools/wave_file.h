#pragma once
// RIFF WAVE files of 16-bit mono PCM.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rpn::tools {

// The whole file: the RIFF header, the "fmt " chunk (PCM, one channel, 16 bits)
// and the "data" chunk, every field little-endian.
std::vector<std::uint8_t> EncodeWave(std::span<const std::int16_t> samples,
                                     std::uint32_t samplesPerSecond);

struct WriteResult {
    bool ok = false;
    std::string error;  // names the file and the reason when not ok
};

// Writes bytes to path, replacing the file only once it is complete.
[[nodiscard]] WriteResult WriteFileAtomically(const std::string& path,
                                              std::span<const std::uint8_t> bytes);

}  // namespace rpn::tools
