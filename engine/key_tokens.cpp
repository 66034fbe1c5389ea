/*
 * Turns typed names and numbers into the keypad presses that enter them, and turns key codes or
 * printed legends back into names. Names are found in two lower-case maps, built from the key
 * table on first use and kept from then on, while numbers are spelled out key by key. The reverse
 * lookups scan the table itself. Table rows whose action is not a plain press are skipped
 * throughout.
 */
#include "engine/key_tokens.h"

#include <algorithm>
#include <map>

#include "engine/key_codes.h"
#include "engine/key_table.h"

namespace rpn {

namespace {

using NameMap = std::map<std::string, int, std::less<>>;

// The key table's plain legends in lower case: the keys' own (`shifted`
// false) or those F reaches on them.
NameMap NamesFromKeyTable(bool shifted) {
    NameMap names;
    for (const KeyTableRow& row : KeyTable()) {
        if (row.action.kind != KeyActionKind::Press) continue;
        const std::string name = AsciiLower(shifted ? row.plainShifted : row.plain);
        // emplace leaves an existing entry alone, so of two rows with the same name the first in
        // table order wins. A key without a shifted legend gives an empty name and is left out.
        if (!name.empty()) names.emplace(name, row.action.code);
    }
    return names;
}

const NameMap& OwnNames() {
    static const NameMap names = NamesFromKeyTable(false);
    return names;
}

const NameMap& ShiftedNames() {
    static const NameMap names = NamesFromKeyTable(true);
    return names;
}

constexpr int kDigitKeys[] = {key::kZero, key::kOne, key::kTwo,   key::kThree, key::kFour,
                              key::kFive, key::kSix, key::kSeven, key::kEight, key::kNine};

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with at most one point: their keys in order.
std::optional<KeyPresses> DigitRun(std::string_view text) {
    if (text.empty() || std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
    KeyPresses keys;
    for (char c : text) {
        if (c == '.') {
            keys.push_back(key::kPoint);
        } else if (c >= '0' && c <= '9') {
            keys.push_back(kDigitKeys[c - '0']);
        } else {
            return std::nullopt;
        }
    }
    return keys;
}

}  // namespace

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

std::optional<KeyPresses> KeysForName(std::string_view name) {
    const std::string lower = AsciiLower(name);
    // A name found in both maps means the key's own legend, pressed without F.
    if (auto it = OwnNames().find(lower); it != OwnNames().end()) return KeyPresses{it->second};
    if (auto it = ShiftedNames().find(lower); it != ShiftedNames().end())
        return KeyPresses{key::kShift, it->second};
    return std::nullopt;
}

std::optional<KeyPresses> KeysForNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    if (mantissa.empty() || (negative && mantissa == ".")) return std::nullopt;
    auto keys = DigitRun(mantissa);
    if (!keys) return std::nullopt;
    // CHS must come after the digits but before EEX, because once the exponent is open it changes
    // the exponent's sign: "-1.5E-3" gives 1, point, 5, CHS, EEX, 3, CHS.
    if (negative) keys->push_back(key::kChs);
    if (e == std::string_view::npos) return keys;

    std::string_view exponent = text.substr(e + 1);
    const bool negativeExponent = exponent.starts_with('-');
    if (negativeExponent || exponent.starts_with('+')) exponent.remove_prefix(1);
    // Entry keeps the last two exponent digits, so 1e100 would be keyed as 1e00; such text is
    // refused instead. AllDigits accepts an empty text, hence the separate test. After this check
    // DigitRun cannot fail, which the dereference below relies on.
    if (mantissa == "." || exponent.empty() || exponent.size() > 2 || !AllDigits(exponent))
        return std::nullopt;
    keys->push_back(key::kEex);
    const KeyPresses digits = *DigitRun(exponent);
    keys->insert(keys->end(), digits.begin(), digits.end());
    if (negativeExponent) keys->push_back(key::kChs);
    return keys;
}

std::string_view KeyTokenName(int code, bool shifted) {
    for (const KeyTableRow& row : KeyTable()) {
        if (row.action.kind == KeyActionKind::Press && row.action.code == code)
            return shifted ? row.plainShifted : row.plain;
    }
    return {};
}

std::optional<std::string> KeyTokenForLegend(std::string_view legend) {
    // Rows without a shifted legend hold an empty one, which an empty text would match.
    if (legend.empty()) return std::nullopt;
    for (const KeyTableRow& row : KeyTable()) {
        if (row.action.kind != KeyActionKind::Press) continue;
        if (legend == row.legend) return std::string(row.plain);
        if (legend == row.shiftedLegend) return std::string(row.plainShifted);
    }
    return std::nullopt;
}

std::vector<std::string> KeyTokenNames() {
    std::vector<std::string> names;
    for (const auto& [name, code] : OwnNames()) names.push_back(name);
    for (const auto& [name, code] : ShiftedNames()) names.push_back(name);
    return names;
}

}  // namespace rpn
