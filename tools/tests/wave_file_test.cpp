/*
 * Pins EncodeWave to an exact byte sequence and runs WriteFileAtomically in a real temporary
 * folder, once over an existing file and once into a folder that doesn't exist.
 */
#include "tools/wave_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace rpn::tools {
namespace {

TEST(WaveFile, EncodesEveryFieldLittleEndian) {
    // With -2 coming out as FE FF and 32767 as FF 7F, the samples show both the byte order and the
    // handling of the sign.
    const std::int16_t samples[] = {0, -2, 32767};
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F',  'F',  42,   0,    0, 0, 'W', 'A', 'V', 'E',  // file size - 8
        'f',  'm',  't',  ' ',  16,   0,    0, 0, 1,   0,   1,   0,    // PCM, mono
        0x22, 0x56, 0,    0,    0x44, 0xAC, 0, 0, 2,   0,   16,  0,    // 22050/s, 44100 B/s
        'd',  'a',  't',  'a',  6,    0,    0, 0,                      // three samples
        0x00, 0x00, 0xFE, 0xFF, 0xFF, 0x7F,
    };
    EXPECT_EQ(EncodeWave(samples, 22050), expected);
}

TEST(WaveFile, WriteReplacesTheFileAndReportsAMissingFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "rpn-wave-file-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "out.wav").string();
    { std::ofstream(path) << "old contents that are longer than the new ones"; }

    const std::uint8_t bytes[] = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomically(path, bytes).ok);
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> back{std::istreambuf_iterator<char>(in), {}};
    // Comparing the whole content also catches a tail of the longer old text left behind.
    EXPECT_EQ(back, (std::vector<char>{1, 2, 3}));
    // The rename moves the temporary file onto path, so nothing may remain under its own name.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    const WriteResult missing = WriteFileAtomically((dir / "no/such/folder.wav").string(), bytes);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("no/such/folder.wav"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rpn::tools
