// Any text as the profile section: line n holds the n-th value in the order
// they are read (an empty line leaves the value absent; integer values are
// decimal, wrapping to 32 bits), and the bytes after the 33rd line are keys
// pressed after the read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/text.h"
#include "fuzz/exercise.h"
#include "persistence/memory_profile.h"
#include "persistence/saved_state.h"

namespace {

struct Value {
    const char* name;
    bool integer;
};

constexpr Value kReadOrder[] = {
    {"AngleMode", false},      {"SuperMode", false},    {"DisplayPrecision", true},
    {"DecimalLocation", true}, {"DisplayMode", false},  {"RegS0", false},
    {"RegS1", false},          {"RegS2", false},        {"RegS3", false},
    {"RegS4", false},          {"RegS5", false},        {"RegS6", false},
    {"RegS7", false},          {"RegS8", false},        {"RegS9", false},
    {"RegT", false},           {"RegZ", false},         {"RegY", false},
    {"RegX", false},           {"ExponentSign", false}, {"IntegerSign", false},
    {"Exponent", false},       {"Fraction", false},     {"Integer", false},
    {"AutoLift", true},        {"HelpMode", true},      {"FunctionMode", true},
    {"EntryMode", true},       {"ExpoMode", true},      {"DecimalMode", true},
    {"bAudibleClicks", true},  {"RegLstX", false},      {"Brightness", true},
};

// "-" and digits; anything else ends the number. Wraps like a 32-bit register.
int32_t ParseWrapping(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rpn;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    MemoryProfile profile;
    size_t pos = 0;
    for (const Value& value : kReadOrder) {
        if (pos > input.size()) break;
        size_t end = input.find('\n', pos);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;
        if (value.integer) {
            profile.WriteProfileInt(kProfileSection, value.name, ParseWrapping(line));
        } else {
            profile.WriteProfileString(kProfileSection, value.name, FromUtf8(line));
        }
    }

    Calculator calc;
    calc.SeedRandom(1);
    ReadSavedState(calc, profile);
    const std::span<const uint8_t> keys =
        pos < size ? std::span<const uint8_t>(data + pos, size - pos) : std::span<const uint8_t>();
    fuzz::Exercise(calc, keys.first(std::min<size_t>(keys.size(), 16)));
    return 0;
}
