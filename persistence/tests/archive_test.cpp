/*
 * Pins down the byte form of archive values from both sides: what ArchiveWriter puts out for
 * numbers and strings, and what ArchiveReader takes back, including string forms the writer does
 * not choose. Most expected bytes are spelled out by hand, so a mistake made alike in writer and
 * reader still shows. The reader is given a pointer and a size, and each test keeps that buffer
 * alive beside it. The failing reads also check that the output variable keeps its old value.
 */
#include "persistence/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace rpn {
namespace {

using Bytes = std::vector<uint8_t>;

// `head` is taken by value and grown, so the prefix held by a test parameter stays as it was.
Bytes Concat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A text of `length` units that differ from one another, so a misplaced unit shows.
Text Pattern(size_t length) {
    Text text(length, u'\0');
    // The letters start over after Z, so unit 26 is 'A' again; neighbours still differ, and a
    // shift by one unit changes the text.
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(u'A' + i % 26);
    return text;
}

// Takes the low byte first by arithmetic rather than by copying memory, so the expected bytes do
// not depend on the machine: 0x20AC gives AC 20.
Bytes Utf16Units(const Text& text) {
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

TEST(ArchiveWriter, WritesNumbersLittleEndian) {
    ArchiveWriter out;
    out.WriteUint16(1);
    // In two's complement -4 is 0xFFFFFFFC, hence FC first and three FF after it.
    out.WriteInt32(-4);
    out.WriteInt32(6);
    out.WriteDouble(1.5);
    // Negative zero compares equal to zero, so only the bytes can show that the sign was kept: the
    // last one is 0x80.
    out.WriteDouble(-0.0);
    EXPECT_EQ(out.Bytes(), (Bytes{0x01, 0x00,                                      //
                                  0xFC, 0xFF, 0xFF, 0xFF, 0x06, 0x00, 0x00, 0x00,  //
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  //
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}));
}

TEST(ArchiveWriter, WritesShortStringsAfterTheWideMarker) {
    ArchiveWriter out;
    // An empty string still takes four bytes, the marker FF FE FF and a count of 0. The count is
    // in 16-bit units, not bytes: "SCI" has count 3 and six bytes after it.
    out.WriteString(u"");
    out.WriteString(u" ");
    out.WriteString(u"SCI");
    EXPECT_EQ(out.Bytes(), (Bytes{0xFF, 0xFE, 0xFF, 0x00,              //
                                  0xFF, 0xFE, 0xFF, 0x01, 0x20, 0x00,  //
                                  0xFF, 0xFE, 0xFF, 0x03, 0x53, 0x00, 0x43, 0x00, 0x49, 0x00}));
}

// Each length form, at the lengths where the writer switches between them.
struct LengthForm {
    size_t length;
    Bytes prefix;  // marker and length as written
};

class StringLengthForms : public ::testing::TestWithParam<LengthForm> {};

TEST_P(StringLengthForms, WriterUsesTheShortestFormAndReaderTakesItBack) {
    const LengthForm& form = GetParam();
    const Text text = Pattern(form.length);
    ArchiveWriter out;
    out.WriteString(text);
    const Bytes expected = Concat(form.prefix, Utf16Units(text));
    // Sizes are compared first and end the test, so a wrong length form is reported as two plain
    // numbers.
    ASSERT_EQ(out.Bytes().size(), expected.size());
    EXPECT_TRUE(out.Bytes() == expected);

    ArchiveReader in(out.Bytes().data(), out.Bytes().size());
    Text read;
    ASSERT_EQ(in.ReadString(read), ReadStatus::kOk);
    EXPECT_TRUE(read == text);
    EXPECT_EQ(in.Remaining(), 0u);
}

// One byte holds counts up to 254, because FF in its place announces a 16-bit count. That one
// holds up to 65533: FFFF announces a 32-bit count, and 65534 (FFFE) goes to 32 bits as well,
// though it would fit. 70000 is 0x11170, written 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StringLengthForms,
    ::testing::Values(
        LengthForm{0, {0xFF, 0xFE, 0xFF, 0x00}}, LengthForm{254, {0xFF, 0xFE, 0xFF, 0xFE}},
        LengthForm{255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        LengthForm{65533, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        LengthForm{65534, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        LengthForm{70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}));

// Forms other writers produce: single-byte characters, lengths wider than needed.
struct ForeignString {
    const char* what;
    Bytes bytes;
    Text text;
};

class ForeignStringForms : public ::testing::TestWithParam<ForeignString> {};

TEST_P(ForeignStringForms, AreRead) {
    const ForeignString& form = GetParam();
    Bytes bytes = form.bytes;
    bytes.push_back(0x7A);  // a byte of the next field stays unread
    ArchiveReader in(bytes.data(), bytes.size());
    Text read;
    ASSERT_EQ(in.ReadString(read), ReadStatus::kOk) << form.what;
    EXPECT_TRUE(read == form.text) << form.what;
    // Exactly the added byte may be left: 0 would mean the reader ran into the next field, more
    // than 1 that it stopped inside the string.
    EXPECT_EQ(in.Remaining(), 1u) << form.what;
}

// Without the marker each character is one byte. In FF FE FF FF 01 00 2D 00 the marker is followed
// by FF for a 16-bit count, the count 1, and one unit 002D, "-". The last text is built from a
// list because a literal would end at its zero unit.
INSTANTIATE_TEST_SUITE_P(
    Forms, ForeignStringForms,
    ::testing::Values(
        ForeignString{"one-byte length, single-byte characters", {0x03, 'D', 'E', 'G'}, u"DEG"},
        ForeignString{
            "single-byte characters are widened unchanged", {0x02, 0xE9, 0xFF}, u"\u00E9\u00FF"},
        ForeignString{"empty single-byte string", {0x00}, u""},
        ForeignString{"16-bit length, single-byte characters", {0xFF, 0x02, 0x00, 'F', 'X'}, u"FX"},
        ForeignString{"32-bit length, single-byte characters",
                      {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 'Q'},
                      u"Q"},
        ForeignString{"marker then a 16-bit length that fits one byte",
                      {0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 0x2D, 0x00},
                      u"-"},
        ForeignString{"marker then a 32-bit length that fits one byte",
                      {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x2D, 0x00},
                      u"-"},
        ForeignString{"16-bit units are kept, lone surrogates included",
                      {0xFF, 0xFE, 0xFF, 0x03, 0x00, 0xD8, 0x00, 0x00, 0xAC, 0x20},
                      Text{u'\xD800', u'\0', u'\x20AC'}}));

TEST(ArchiveReader, ReadsWhatTheWriterWrote) {
    ArchiveWriter out;
    out.WriteUint16(0xBEEF);
    out.WriteInt32(std::numeric_limits<int32_t>::min());
    out.WriteDouble(1.0 / 3.0);
    out.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    ArchiveReader in(out.Bytes().data(), out.Bytes().size());
    uint16_t flag = 0;
    int32_t integer = 0;
    double third = 0;
    double nan = 0;
    ASSERT_EQ(in.ReadUint16(flag), ReadStatus::kOk);
    ASSERT_EQ(in.ReadInt32(integer), ReadStatus::kOk);
    ASSERT_EQ(in.ReadDouble(third), ReadStatus::kOk);
    ASSERT_EQ(in.ReadDouble(nan), ReadStatus::kOk);
    EXPECT_EQ(flag, 0xBEEF);
    EXPECT_EQ(integer, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(third, 1.0 / 3.0);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(in.ReadUint16(flag), ReadStatus::kEndOfData);
}

TEST(ArchiveReader, ValuesCutByTheEndAreNotRead) {
    const Bytes bytes = {0x11, 0x22, 0x33};
    ArchiveReader in(bytes.data(), bytes.size());
    int32_t integer = 7;
    // Three bytes are there and four are needed; the value must not be put together from part of
    // them.
    EXPECT_EQ(in.ReadInt32(integer), ReadStatus::kEndOfData);
    EXPECT_EQ(integer, 7);

    ArchiveReader empty(nullptr, 0);
    double number = 2;
    EXPECT_EQ(empty.ReadDouble(number), ReadStatus::kEndOfData);
    EXPECT_EQ(number, 2);
}

TEST(ArchiveReader, StringCutInsideItsLengthIsEndOfData) {
    const Bytes full = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00};
    // Stops one short of the full ten bytes: with all ten the count 1 is complete and it is the
    // text that is missing, which is kLengthPastEnd instead.
    for (size_t size = 0; size < full.size(); ++size) {
        ArchiveReader in(full.data(), size);
        Text text = u"kept";
        EXPECT_EQ(in.ReadString(text), ReadStatus::kEndOfData) << size << " bytes";
        EXPECT_TRUE(text == u"kept");
    }
}

TEST(ArchiveReader, LengthBeyondTheDataIsRefusedBeforeAllocating) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each count can be read but promises more than is left: "one unit short" says 2 units, so 4
    // bytes, and has 3. In the last case the bytes after the first marker read as FF and then FE
    // FF, a 16-bit count of 65534.
    const Case cases[] = {
        {"one unit short", {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42}},
        {"one byte short, single-byte characters", {0x03, 'A', 'B'}},
        // 4 Gi units of 16 bits: an allocation of 8 GiB if the length were trusted.
        {"32-bit length of 16-bit units",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"32-bit length of single bytes", {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {"a second wide marker is a length of 65534", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}},
    };
    for (const Case& c : cases) {
        ArchiveReader in(c.bytes.data(), c.bytes.size());
        Text text = u"kept";
        EXPECT_EQ(in.ReadString(text), ReadStatus::kLengthPastEnd) << c.what;
        EXPECT_TRUE(text == u"kept") << c.what;
    }
}

}  // namespace
}  // namespace rpn
