#include "engine/key_names.h"

#include <array>

#include "engine/keypad.h"

namespace rpn {

namespace {

struct KeyWords {
    const char* primary;
    const char* shifted;
};

// Indexed by code - 1, row by row as on the faceplate.
constexpr std::array<KeyWords, kKeyCount> kKeyWords{{
    {"e to the x", "natural logarithm"},
    {"ten to the x", "common logarithm"},
    {"sine", "inverse sine"},
    {"cosine", "inverse cosine"},
    {"tangent", "inverse tangent"},
    {"reciprocal", "y to the x"},
    {"square root", "x squared"},
    {"enter exponent", "pi"},
    {"seven", "fixed display"},
    {"eight", "scientific display"},
    {"nine", "engineering display"},
    {"divide", "percent"},
    {"exchange x and y", "roll down"},
    {"change sign", "roll up"},
    {"four", "degrees"},
    {"five", "radians"},
    {"six", "grads"},
    {"multiply", "factorial"},
    {"last x", "hyperbolic"},
    {"enter", "random number"},
    {"one", "to polar"},
    {"two", "to rectangular"},
    {"three", "to degrees"},
    {"minus", "to radians"},
    {"F shift", ""},
    {"enter, lower half", ""},
    {"zero", "store"},
    {"point", "recall"},
    {"backspace", "clear x"},
    {"plus", "clear all"},
}};

const KeyWords* Words(int code) {
    if (code < 1 || code > kKeyCount) return nullptr;
    return &kKeyWords[static_cast<size_t>(code - 1)];
}

}  // namespace

std::string KeyName(int code) {
    const KeyWords* words = Words(code);
    return words ? words->primary : "";
}

std::string ShiftedKeyName(int code) {
    const KeyWords* words = Words(code);
    return words ? words->shifted : "";
}

std::string KeyDescription(int code) {
    const std::string shifted = ShiftedKeyName(code);
    return shifted.empty() ? shifted : "shifted: " + shifted;
}

}  // namespace rpn
