#include "cli/screen_text.h"

namespace rpn::cli {

namespace {

constexpr size_t kMaxQuotedBytes = 40;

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
std::string QuotedText(std::string_view text) {
    std::string shown = ScreenText(text.substr(0, kMaxQuotedBytes));
    if (text.size() > kMaxQuotedBytes) shown += "...";
    return "'" + shown + "'";
}

}  // namespace rpn::cli
