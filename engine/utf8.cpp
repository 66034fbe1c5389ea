/*
 * Checks the bytes in one forward pass, decoding each multi-byte sequence so that its code point
 * can be tested as well as its shape; empty text passes.
 */
#include "engine/utf8.h"

namespace rpn {

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t cp = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are not taken as lead bytes: two-byte forms from them would encode values
        // below 0x80.
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
            cp = byte & 0x1Fu;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            cp = byte & 0x0Fu;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            cp = byte & 0x07u;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // E0 80 80 has the right shape but decodes to 0, below 0x800, so it is refused here.
        if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace rpn
