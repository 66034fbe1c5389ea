/*
 * Turns numbers and text into little-endian bytes at the end of a growing buffer, and takes them
 * back from a caller's buffer through a position that moves forward. Values carry no type tag, so
 * reads must follow the order and types of the writes. Fixed-width reads share one bounds-checked
 * helper; a string's prefix is decoded first, giving both its length and the width of its
 * characters.
 */
#include "persistence/archive.h"

#include <bit>
#include <limits>

namespace rpn {

namespace {

constexpr uint8_t kLongLength = 0xFF;     // a wider length or the marker follows
constexpr uint16_t kWideMarker = 0xFFFE;  // the characters are 16-bit units
constexpr uint16_t kHugeLength = 0xFFFF;  // a 32-bit length follows

}  // namespace

void ArchiveWriter::WriteUint16(uint16_t value) {
    WriteByte(static_cast<uint8_t>(value & 0xFFu));
    WriteByte(static_cast<uint8_t>(value >> 8));
}

void ArchiveWriter::WriteUint32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        WriteByte(static_cast<uint8_t>((value >> shift) & 0xFFu));
    }
}

// The conversion keeps the two's complement bits, so -1 is written as FF FF FF FF.
void ArchiveWriter::WriteInt32(int32_t value) { WriteUint32(static_cast<uint32_t>(value)); }

void ArchiveWriter::WriteDouble(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) {
        WriteByte(static_cast<uint8_t>((bits >> shift) & 0xFFu));
    }
}

void ArchiveWriter::WriteString(TextView text) {
    constexpr size_t kMaxUnits = std::numeric_limits<uint32_t>::max() - 1;
    if (text.size() > kMaxUnits) text = text.substr(0, kMaxUnits);
    const auto length = static_cast<uint32_t>(text.size());

    WriteByte(kLongLength);
    WriteUint16(kWideMarker);
    // A length of 300 gives FF FE FF for the marker, then FF 2C 01. A length of 65534 equals the
    // marker's value and already takes the 32-bit form.
    if (length < kLongLength) {
        WriteByte(static_cast<uint8_t>(length));
    } else if (length < kWideMarker) {
        WriteByte(kLongLength);
        WriteUint16(static_cast<uint16_t>(length));
    } else {
        WriteByte(kLongLength);
        WriteUint16(kHugeLength);
        WriteUint32(length);
    }
    bytes_.reserve(bytes_.size() + 2 * text.size());
    for (char16_t unit : text) WriteUint16(static_cast<uint16_t>(unit));
}

bool ArchiveReader::ReadByte(uint8_t& value) {
    if (Remaining() < 1) return false;
    value = data_[pos_++];
    return true;
}

// Takes all the bytes or none: on a short buffer neither the position nor `value` changes.
// `byteCount` must not exceed 8. The cast comes before the shift because a promoted byte is an
// int, too narrow for shifts up to 56.
bool ArchiveReader::ReadLittleEndian(uint64_t& value, size_t byteCount) {
    if (Remaining() < byteCount) return false;
    uint64_t result = 0;
    for (size_t i = 0; i < byteCount; ++i) {
        result |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    }
    pos_ += byteCount;
    value = result;
    return true;
}

ReadStatus ArchiveReader::ReadUint16(uint16_t& value) {
    uint64_t raw = 0;
    if (!ReadLittleEndian(raw, 2)) return ReadStatus::kEndOfData;
    value = static_cast<uint16_t>(raw);
    return ReadStatus::kOk;
}

ReadStatus ArchiveReader::ReadUint32(uint32_t& value) {
    uint64_t raw = 0;
    if (!ReadLittleEndian(raw, 4)) return ReadStatus::kEndOfData;
    value = static_cast<uint32_t>(raw);
    return ReadStatus::kOk;
}

ReadStatus ArchiveReader::ReadInt32(int32_t& value) {
    uint32_t raw = 0;
    const ReadStatus status = ReadUint32(raw);
    if (status == ReadStatus::kOk) value = static_cast<int32_t>(raw);
    return status;
}

ReadStatus ArchiveReader::ReadDouble(double& value) {
    uint64_t raw = 0;
    if (!ReadLittleEndian(raw, 8)) return ReadStatus::kEndOfData;
    value = std::bit_cast<double>(raw);
    return ReadStatus::kOk;
}

ReadStatus ArchiveReader::ReadStringLength(uint32_t& length, size_t& unitSize) {
    uint8_t first = 0;
    if (!ReadByte(first)) return ReadStatus::kEndOfData;
    unitSize = 1;
    if (first < kLongLength) {
        length = first;
        return ReadStatus::kOk;
    }

    uint16_t wide = 0;
    if (ReadUint16(wide) != ReadStatus::kOk) return ReadStatus::kEndOfData;
    // The marker counts once; after it, a second FFFE falls through to the test below and is read
    // as the plain length 65534.
    if (wide == kWideMarker) {
        unitSize = 2;
        if (!ReadByte(first)) return ReadStatus::kEndOfData;
        if (first < kLongLength) {
            length = first;
            return ReadStatus::kOk;
        }
        if (ReadUint16(wide) != ReadStatus::kOk) return ReadStatus::kEndOfData;
    }
    if (wide < kHugeLength) {
        length = wide;
        return ReadStatus::kOk;
    }
    // Reached with either character width, since FFFF announces a 32-bit length with or without
    // the marker before it.
    return ReadUint32(length);
}

ReadStatus ArchiveReader::ReadString(Text& text) {
    uint32_t length = 0;
    size_t unitSize = 1;
    const ReadStatus status = ReadStringLength(length, unitSize);
    if (status != ReadStatus::kOk) return status;
    // Checked before anything is allocated, so a hostile length costs nothing.
    if (static_cast<uint64_t>(length) * unitSize > Remaining()) return ReadStatus::kLengthPastEnd;

    Text result(length, u'\0');
    for (char16_t& unit : result) {
        if (unitSize == 1) {
            unit = data_[pos_];
        } else {
            unit = static_cast<char16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        }
        pos_ += unitSize;
    }
    // Assigned last, so every failure above leaves the caller's text as it was.
    text = std::move(result);
    return ReadStatus::kOk;
}

}  // namespace rpn
