#include "cli/screen_text.h"

namespace rpn::cli {

namespace {

constexpr size_t kMaxQuotedBytes = 40;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 for
// none (a stray continuation byte, an overlong form, a surrogate, a cut end).
size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    size_t length = 0;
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

}  // namespace

std::string ScreenText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else if (byte < 0x80 || byte >= 0xC0) {
            out.push_back('?');  // a control character, or the first byte of a sequence
        }
    }
    return out;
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
    std::string shown = ScreenText(text.substr(0, kMaxQuotedBytes));
    if (text.size() > kMaxQuotedBytes) shown += "...";
    return "'" + shown + "'";
}

}  // namespace rpn::cli
