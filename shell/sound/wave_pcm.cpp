/*
 * Walks the chunks of a RIFF WAVE file held in memory, takes the format from "fmt " and returns at
 * the first "data" chunk with a copy of its samples.
 */
#include "shell/sound/wave_pcm.h"

#include <cstring>

namespace rpn::sound {
namespace {

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Each byte is widened before its shift, as p[3] << 24 could overflow a signed int.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::uint16_t kFormatPcm = 1;

}  // namespace

std::optional<WavePcm> ReadWavePcm(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WavePcm pcm;
    bool have_format = false;
    std::size_t at = 12;
    while (size - at >= 8) {
        const std::uint8_t* chunk = bytes + at;
        const std::size_t left = size - at - 8;
        const std::size_t length = Le32(chunk + 4);
        const std::size_t body = length < left ? length : left;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (body < 16) return std::nullopt;
            if (Le16(chunk + 8) != kFormatPcm) return std::nullopt;
            pcm.channels = Le16(chunk + 10);
            pcm.rate = Le32(chunk + 12);
            pcm.bits = Le16(chunk + 22);
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The frame size is needed to cut the samples, so the format has to come first.
            if (!have_format) return std::nullopt;
            if (pcm.channels < 1 || pcm.channels > 2 || (pcm.bits != 8 && pcm.bits != 16) ||
                pcm.rate < 8000 || pcm.rate > 192000) {
                return std::nullopt;
            }
            // With 4-byte frames, a body of 10 bytes keeps 8.
            const std::size_t whole = body - body % pcm.FrameBytes();
            if (whole == 0) return std::nullopt;
            pcm.data.assign(chunk + 8, chunk + 8 + whole);
            return pcm;
        }
        // Chunks are padded to an even length.
        if (length >= left) break;
        // Here length is less than left, so even with the pad byte at stays within size and the
        // unsigned size - at cannot wrap.
        at += 8 + length + (length & 1);
    }
    return std::nullopt;
}

}  // namespace rpn::sound
