/*
 * Builds a WAV file in memory and puts bytes on disk through a temporary file. EncodeWave pushes
 * the fields in file order through a LittleEndianWriter, whose integer writes all end in U16, so
 * the result doesn't depend on the machine's byte order. WriteFileAtomically writes beside the
 * target and then renames, turning a failed step into a WriteResult with the error text.
 */
#include "tools/wave_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rpn::tools {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBytesPerFrame = kChannels * kBitsPerSample / 8;

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // The fifth element is the literal's terminating zero, which isn't written.
    void Tag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(tag[i]));
    }
    void U16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v & 0xFFu));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v & 0xFFFFu));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace

std::vector<std::uint8_t> EncodeWave(std::span<const std::int16_t> samples,
                                     std::uint32_t samplesPerSecond) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerFrame);
    constexpr std::uint32_t kFormatChunkBytes = 16;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    LittleEndianWriter w(bytes);
    w.Tag("RIFF");
    // Counts the bytes after this field: "WAVE", then both chunks with their 8-byte headers. Three
    // samples give 4 + 24 + 14 = 42.
    w.U32(4 + (8 + kFormatChunkBytes) + (8 + dataBytes));
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(kFormatChunkBytes);
    w.U16(kPcmFormat);
    w.U16(kChannels);
    w.U32(samplesPerSecond);
    w.U32(samplesPerSecond * kBytesPerFrame);
    w.U16(kBytesPerFrame);
    w.U16(kBitsPerSample);
    w.Tag("data");
    w.U32(dataBytes);
    for (const std::int16_t s : samples) w.I16(s);
    return bytes;
}

WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temporary = path + ".part";
    // Taking error by value means errno is read before std::remove can change it.
    auto failure = [&](const char* what, int error) {
        std::remove(temporary.c_str());
        return WriteResult{false, path + ": " + what + ": " + std::strerror(error)};
    };
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return failure("cannot create", errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved here because fclose may overwrite errno. The close is checked as well, since buffered
    // bytes may reach the disk only then, and it comes before the rename so that path never
    // receives a half-written file.
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written)
        return failure("cannot write", written ? errno : writeError);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return failure("cannot replace", errno);
    return WriteResult{true, {}};
}

}  // namespace rpn::tools
