/*
 * Turns a key code into translated words for its primary and its shifted function. One constant
 * table holds the untranslated texts, Words checks the code and finds the row, and the public
 * functions translate what they find at each call. The table follows the numbering in key_codes.h,
 * so the order of its rows matters.
 */
#include "engine/key_names.h"

#include <array>

#include "engine/keypad.h"
#include "engine/translation.h"

namespace rpn {

namespace {

// An empty shifted text marks a key that F gives no function.
struct KeyWords {
    const char* primary;
    const char* shifted;
};

// Indexed by code - 1, row by row as on the faceplate.
constexpr std::array<KeyWords, kKeyCount> kKeyWords{{
    {N_("e to the x"), N_("natural logarithm")},
    {N_("ten to the x"), N_("common logarithm")},
    {N_("sine"), N_("inverse sine")},
    {N_("cosine"), N_("inverse cosine")},
    {N_("tangent"), N_("inverse tangent")},
    {N_("reciprocal"), N_("y to the x")},
    {N_("square root"), N_("x squared")},
    {N_("enter exponent"), N_("pi")},
    {N_("seven"), N_("fixed display")},
    {N_("eight"), N_("scientific display")},
    {N_("nine"), N_("engineering display")},
    {N_("divide"), N_("percent")},
    {N_("exchange x and y"), N_("roll down")},
    {N_("change sign"), N_("roll up")},
    {N_("four"), N_("degrees")},
    {N_("five"), N_("radians")},
    {N_("six"), N_("grads")},
    {N_("multiply"), N_("factorial")},
    {N_("last x"), N_("hyperbolic")},
    {N_("enter"), N_("random number")},
    {N_("one"), N_("to polar")},
    {N_("two"), N_("to rectangular")},
    {N_("three"), N_("to degrees")},
    {N_("minus"), N_("to radians")},
    {N_("F shift"), ""},
    {N_("enter, lower half"), ""},
    {N_("zero"), N_("store")},
    {N_("point"), N_("recall")},
    {N_("backspace"), N_("clear x")},
    {N_("plus"), N_("clear all")},
}};

// The range test comes before the cast, because code 0 would otherwise wrap to a huge index. Code
// 9 reads entry 8, "seven".
const KeyWords* Words(int code) {
    if (code < 1 || code > kKeyCount) return nullptr;
    return &kKeyWords[static_cast<size_t>(code - 1)];
}

}  // namespace

std::string KeyName(int code) {
    const KeyWords* words = Words(code);
    return words ? Tr(words->primary) : "";
}

std::string ShiftedKeyName(int code) {
    const KeyWords* words = Words(code);
    return words ? Tr(words->shifted) : "";
}

// Returns early on an empty name, so that the prefix "shifted:" does not stand alone.
std::string KeyDescription(int code) {
    const std::string shifted = ShiftedKeyName(code);
    return shifted.empty() ? shifted : Fill(Tr("shifted: %1"), {shifted});
}

}  // namespace rpn
