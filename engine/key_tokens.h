#pragma once
// The keys by the names a person types: rpn-cli's tokens and a program's
// steps both read them here, so a name presses the same keys in a script, at
// the terminal and in a program file. The names are the key table's plain
// legends (engine/key_table.h); numbers are the keys that enter them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rpn {

// Keypad codes, pressed in order.
using KeyPresses = std::vector<int>;

// A key's plain legend, ASCII letters in either case: the key's own ("ENTER",
// "SIN", "x<>y", "7", ".") or the one F reaches on it ("LN", "PI", "STO"),
// which is F and then the key. nullopt for any other text.
std::optional<KeyPresses> KeysForName(std::string_view name);

// The keys that enter a number as a person would: the mantissa's digits and
// point, CHS for its sign, then EEX, the exponent's digits and CHS for the
// exponent's sign ("12.5", "-3", "1e5", "-1.5E-3"). The exponent field holds
// two digits, so a longer exponent is no number rather than another number.
// A lone point is one (the point key). nullopt for any other text.
std::optional<KeyPresses> KeysForNumber(std::string_view text);

// The plain legend of key `code`, its own or (`shifted`) the one above it, as
// the key table writes it: "ENTER", "LN", "x<>y". Empty where there is none.
std::string_view KeyTokenName(int code, bool shifted);

// The plain name of a key by its printed legend, its own or the one above it,
// as the trail and the faceplate write them: "×" gives "*", "x⇄y" "x<>y",
// "SIN⁻¹" "ASIN". nullopt for a legend no key prints.
std::optional<std::string> KeyTokenForLegend(std::string_view legend);

// Every name KeysForName knows, in lower case: first the keys' own, then
// the shifted ones, each group in the order of the names.
std::vector<std::string> KeyTokenNames();

// ASCII letters in lower case, other bytes as they are: names match this way.
std::string AsciiLower(std::string_view text);

}  // namespace rpn
