// The click module reads the WAVE bytes it is handed without trusting any of
// their sizes: a damaged or foreign file gives no samples, never a read past
// its end.

#include "shell/sound/wave_pcm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAVE numbers are little-endian, so the low byte goes first: 22050, which is 0x5622, is stored as
// 22 56.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xffffu);
    Put16(b, v >> 16);
}
// Copies exactly four characters and no terminating zero, so a tag must have at least four.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The defaults encode a valid mono 16-bit file of four frames, so each test changes just the
// fields it is about.
struct Wave {
    unsigned format = 1, channels = 1, bits = 16;
    std::uint32_t rate = 22050;
    Bytes data = Bytes(8, 0x11);
    std::uint32_t claimed_data = 0;  // 0: the real size
    bool extra_chunk = false;

    Bytes Encode() const {
        Bytes b;
        PutTag(b, "RIFF");
        // The RIFF size stays 0 in every encoded file, so the tests that expect samples also
        // require the reader to accept a wrong size here.
        Put32(b, 0);
        PutTag(b, "WAVE");
        if (extra_chunk) {
            PutTag(b, "LIST");
            // The size counts the three bytes of content and not the pad byte. A reader that skips
            // only three lands on the pad and misses the format chunk.
            Put32(b, 3);
            b.insert(b.end(), {'a', 'b', 'c', 0});  // odd length, padded
        }
        PutTag(b, "fmt ");
        Put32(b, 16);
        Put16(b, format);
        Put16(b, channels);
        Put32(b, rate);
        // Bytes per second, then bytes per frame: 44100 and 2 with the defaults.
        Put32(b, rate * channels * bits / 8);
        Put16(b, channels * bits / 8);
        Put16(b, bits);
        PutTag(b, "data");
        Put32(b, claimed_data ? claimed_data : static_cast<std::uint32_t>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
        return b;
    }
};

TEST(WavePcm, ReadsTheSamplesOfAPlainFile) {
    Wave wave;
    wave.extra_chunk = true;
    wave.data = {1, 2, 3, 4, 5, 6};
    const Bytes bytes = wave.Encode();
    const auto pcm = rpn::sound::ReadWavePcm(bytes.data(), bytes.size());
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->rate, 22050u);
    EXPECT_EQ(pcm->bits, 16);
    EXPECT_EQ(pcm->data, wave.data);
}

TEST(WavePcm, DataClaimingMoreThanTheFileHoldsIsCutToWholeFrames) {
    Wave wave;
    wave.channels = 2;
    wave.data = Bytes(10, 7);  // two whole stereo frames and a half
    wave.claimed_data = 1u << 30;
    const Bytes bytes = wave.Encode();
    const auto pcm = rpn::sound::ReadWavePcm(bytes.data(), bytes.size());
    ASSERT_TRUE(pcm);
    // A frame is 2 channels of 2 bytes, so the 10 bytes present hold two whole frames, 8 bytes,
    // and the last 2 are dropped.
    EXPECT_EQ(pcm->data.size(), 8u);
}

TEST(WavePcm, RefusesWhatItCannotPlay) {
    struct Case {
        const char* what;
        Wave wave;
        std::size_t cut = 0;  // bytes taken off the end
    };
    Wave compressed;
    compressed.format = 3;
    Wave many_channels;
    many_channels.channels = 6;
    Wave no_channels;
    // This also encodes a frame size of 0, which must be refused before anything is divided by it.
    no_channels.channels = 0;
    Wave odd_bits;
    odd_bits.bits = 24;
    Wave tiny_rate;
    tiny_rate.rate = 100;
    Wave empty;
    empty.data.clear();
    Wave lone_byte;
    lone_byte.data = {9};
    const Case cases[] = {
        {"floating-point samples", compressed},
        {"six channels", many_channels},
        {"no channels", no_channels},
        {"24-bit samples", odd_bits},
        {"100 frames per second", tiny_rate},
        {"no samples", empty},
        {"half a frame", lone_byte},
        {"cut inside the format chunk", Wave{}, 30},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.wave.Encode();
        // The default file has 52 bytes: 12 of header, 24 of format chunk, 8 of data header and 8
        // of samples. Cutting 30 leaves 22, two bytes into the format fields.
        bytes.resize(bytes.size() - c.cut);
        EXPECT_FALSE(rpn::sound::ReadWavePcm(bytes.data(), bytes.size())) << c.what;
    }
    // Each text ends where a reader would want more. The sizes avoid zero bytes, which would end
    // the string early.
    for (const std::string text : {"", "RIFF", "RIFF\xff\xff\xff\xffWAVE", "RIFF0000WAVEdata"}) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
        EXPECT_FALSE(rpn::sound::ReadWavePcm(p, text.size())) << text;
    }
    EXPECT_FALSE(rpn::sound::ReadWavePcm(nullptr, 100));
}

}  // namespace
