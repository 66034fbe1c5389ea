#pragma once
// Little-endian values over a byte buffer, in the encodings of the state files:
// 16- and 32-bit integers, 8-byte doubles and length-prefixed strings.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/text.h"

namespace rpn {

class ArchiveWriter {
public:
    void WriteUint16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUint32(uint32_t value);
    void WriteDouble(double value);  // the IEEE 754 bits, NaN payloads included
    // The marker FF FE FF of 16-bit text, the length in its shortest form (one
    // byte below 255, FF and 16 bits below 65534, else FF FFFF and 32 bits),
    // then the UTF-16LE units. Texts of 2^32 units or more cannot be written
    // and are cut to 2^32 - 1; no text of the calculator comes near that.
    void WriteString(TextView text);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    void WriteByte(uint8_t value) { bytes_.push_back(value); }
    std::vector<uint8_t> bytes_;
};

enum class ReadStatus {
    kOk,
    kEndOfData,     // the value is cut off by the end of the buffer
    kLengthPastEnd  // a string's length asks for more than the buffer holds
};

// Reads over a buffer that the caller owns and keeps alive. A failed read
// leaves the output untouched; the position after it is unspecified.
class ArchiveReader {
public:
    ArchiveReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    [[nodiscard]] ReadStatus ReadUint16(uint16_t& value);
    [[nodiscard]] ReadStatus ReadInt32(int32_t& value);
    [[nodiscard]] ReadStatus ReadUint32(uint32_t& value);
    [[nodiscard]] ReadStatus ReadDouble(double& value);
    // Every length form other writers use: a first byte below 255 is the length
    // of single-byte characters (widened unit by unit); a first byte FF is
    // followed by 16 bits that are the marker FFFE (the length follows again,
    // with 16-bit characters), FFFF (a 32-bit length follows) or the length.
    // Never allocates more than the buffer's remaining bytes can fill.
    [[nodiscard]] ReadStatus ReadString(Text& text);

    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }

private:
    [[nodiscard]] bool ReadByte(uint8_t& value);
    [[nodiscard]] bool ReadLittleEndian(uint64_t& value, size_t byteCount);
    [[nodiscard]] ReadStatus ReadStringLength(uint32_t& length, size_t& unitSize);

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace rpn
