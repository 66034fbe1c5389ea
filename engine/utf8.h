#pragma once
// Telling UTF-8 text from other bytes, for files that must be text to be ours.

#include <string_view>

namespace rpn {

// Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsUtf8(std::string_view text);

}  // namespace rpn
