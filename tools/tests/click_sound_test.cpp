/*
 * Measures the synthesized click's length, peak, end samples and fade, then checks that the
 * committed click.wav has the size and 44-byte header that EncodeWave gives for the same sample
 * count and rate, leaving its sound data uncompared.
 */
#include "tools/click_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tools/wave_file.h"

namespace rpn::tools {
namespace {

// The range is half open and must not be empty, since its length is the divisor.
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

TEST(ClickSound, IsAShortUnclippedClickThatFadesToSilence) {
    const std::vector<std::int16_t> click = SynthesizeClick();
    ASSERT_EQ(click.size(), 1079u);

    int peak = 0;
    for (const std::int16_t s : click) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 8000) << "too quiet to hear";
    EXPECT_LT(peak, 30000) << "clipped or close to it";

    // No pop at either end: it starts and ends at rest.
    EXPECT_LT(std::abs(int(click.front())), 200);
    EXPECT_EQ(click.back(), 0);
    // 1079 / 4 gives 269, so the first 269 samples are compared with the last 272; the mean in Rms
    // evens out the unequal lengths.
    const std::size_t quarter = click.size() / 4;
    EXPECT_LT(Rms(click, 3 * quarter, click.size()), Rms(click, 0, quarter) / 8);
}

TEST(ClickSound, CommittedFileIsTheSpecifiedPcmFormat) {
    std::ifstream in(RPN_COMMITTED_RESOURCES "/click.wav", std::ios::binary);
    ASSERT_TRUE(in) << "shell/resources/click.wav is missing";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const std::vector<std::int16_t> silence(kClickSampleCount);
    const std::vector<std::uint8_t> header = EncodeWave(silence, kClickSampleRate);
    // Ends the test on a short file, so std::equal can't read past the end of bytes.
    ASSERT_EQ(bytes.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.begin() + 44, bytes.begin()));
}

}  // namespace
}  // namespace rpn::tools
