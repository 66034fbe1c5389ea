/*
 * Turns outside bytes into text fit for the terminal, and counts, cuts and pads the result.
 * ScreenText and ScreenTextLines walk the input from the front, each turn taking one well-formed
 * sequence or a single byte, and copy it, replace it or drop it. SequenceLength judges the bytes
 * for both, but only ScreenText also asks the locale. The column functions count bytes that are
 * not continuation bytes, so they rely on text screened before.
 */
#include "cli/screen_text.h"

#include <langinfo.h>

namespace rpn::cli {

namespace {

constexpr size_t kMaxQuotedBytes = 40;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 for
// none (a stray continuation byte, an overlong form, a surrogate, a cut end).
size_t SequenceLength(std::string_view text) {
    // `text` must not be empty; both callers loop only while bytes remain.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Bounds of the second byte, narrowed below for four leads: after E0 and F0 a lower one would
    // be an overlong form, after ED a higher one a surrogate, after F4 a higher one beyond
    // U+10FFFF. So E2 82 AC gives 3, but E0 82 AC gives 0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 0;
    }
    return length;
}

bool TerminalTakesUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::string_view(codeset) == "UTF-8";
}

// A well-formed sequence of a printable character beyond ASCII: no C1 control.
bool PrintableBeyondAscii(std::string_view sequence) {
    return sequence.size() > 1 &&
           !(sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
             static_cast<unsigned char>(sequence[1]) <= 0x9F);
}

}  // namespace

std::string ScreenText(std::string_view utf8) {
    const bool keepUtf8 = TerminalTakesUtf8();
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto byte = static_cast<unsigned char>(utf8[0]);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(utf8[0]);
            utf8.remove_prefix(1);
            continue;
        }
        const size_t length = keepUtf8 ? SequenceLength(utf8) : 0;
        if (length > 0 && PrintableBeyondAscii(utf8.substr(0, length))) {
            out.append(utf8.substr(0, length));
            utf8.remove_prefix(length);
            continue;
        }
        // A control character, or the first byte of a sequence.
        if (byte < 0x80 || byte >= 0xC0) out.push_back('?');
        utf8.remove_prefix(length > 0 ? length : 1);
    }
    return out;
}

size_t Columns(std::string_view screened) {
    size_t count = 0;
    for (const char c : screened) {
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

std::string CutToColumns(std::string_view screened, size_t width) {
    size_t end = 0;
    size_t taken = 0;
    while (end < screened.size()) {
        if (!IsContinuation(static_cast<unsigned char>(screened[end]))) {
            // Tested only where a character starts, so the last one taken keeps its continuation
            // bytes: "üa" cut to 1 keeps both bytes of "ü".
            if (taken == width) break;
            ++taken;
        }
        ++end;
    }
    return std::string(screened.substr(0, end));
}

std::string PaddedToColumns(std::string screened, size_t width) {
    const size_t has = Columns(screened);
    // The test also keeps the unsigned difference from wrapping round.
    if (has < width) screened.append(width - has, ' ');
    return screened;
}

std::string ScreenTextLines(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const size_t length = SequenceLength(utf8);
        const auto lead = static_cast<unsigned char>(utf8[0]);
        const bool control =
            length == 1
                ? (lead < 0x20 && lead != '\t' && lead != '\n') || lead == 0x7F
                : length == 2 && lead == 0xC2 && static_cast<unsigned char>(utf8[1]) <= 0x9F;
        if (length == 0 || control) {
            out.push_back('?');
            utf8.remove_prefix(length == 0 ? 1 : length);
        } else {
            out.append(utf8.substr(0, length));
            utf8.remove_prefix(length);
        }
    }
    return out;
}

std::string QuotedText(std::string_view text) {
    // Cut by bytes before screening, so a character split at the limit shows as one "?".
    std::string shown = ScreenText(text.substr(0, kMaxQuotedBytes));
    if (text.size() > kMaxQuotedBytes) shown += "...";
    return "'" + shown + "'";
}

}  // namespace rpn::cli
