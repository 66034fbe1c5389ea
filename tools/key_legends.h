#pragma once
// What is printed on each key of the faceplate, and the colour family of its cap.

#include <span>

namespace rpn::tools {

enum class KeyFamily {
    Function,  // dark grey: operations, ENTER, the stack keys
    Digit,     // blue: the digits, the decimal point and backspace
    Shift,     // yellow: the F key
};

struct KeyLegend {
    int code = 0;
    const char16_t* primary = u"";
    const char16_t* shifted = u"";  // empty when the key has no shifted action
    KeyFamily family = KeyFamily::Function;
};

// One entry per key picture, in key-code order. Code 26 is missing: it is the
// lower half of ENTER and has no picture of its own.
std::span<const KeyLegend> KeyLegends();

}  // namespace rpn::tools
