#include "cli/tokens.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iostream>
#include <map>

#include "cli/screen_text.h"
#include "engine/key_codes.h"
#include "engine/key_table.h"

namespace rpn::cli {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

using NameMap = std::map<std::string, int, std::less<>>;

// Token names are the key table's plain legends in lower case: the keys' own
// (`shifted` false) or those F reaches on them.
NameMap NamesFromKeyTable(bool shifted) {
    NameMap names;
    for (const KeyTableRow& row : KeyTable()) {
        if (row.action.kind != KeyActionKind::Press) continue;
        const std::string name = Lower(shifted ? row.plainShifted : row.plain);
        if (!name.empty()) names.emplace(name, row.action.code);
    }
    return names;
}

const NameMap& KeyNames() {
    static const NameMap names = NamesFromKeyTable(false);
    return names;
}

// Shifted legends: F followed by the key that carries them.
const NameMap& ShiftedNames() {
    static const NameMap names = NamesFromKeyTable(true);
    return names;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view s) {
    T value{};
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// "#N": any integer is a key code; beyond the int range it is still no key.
std::optional<Action> ParseKeyCode(std::string_view digits) {
    auto wide = ParseInteger<long long>(digits);
    if (!wide) {
        // Longer than 64 bits: accept any run of digits with an optional sign.
        std::string_view body = digits;
        if (!body.empty() && body.front() == '-') body.remove_prefix(1);
        if (body.empty() ||
            !std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return PressKeys{{0}};
    }
    const long long code = std::clamp<long long>(*wide, INT_MIN, INT_MAX);
    return PressKeys{{static_cast<int>(code)}};
}

std::optional<Action> ParseDigitRun(std::string_view token) {
    if (token.empty() || std::count(token.begin(), token.end(), '.') > 1) return std::nullopt;
    PressKeys keys;
    for (char c : token) {
        if (c == '.') {
            keys.codes.push_back(key::kPoint);
        } else if (c >= '0' && c <= '9') {
            keys.codes.push_back(KeyNames().find(std::string(1, c))->second);
        } else {
            return std::nullopt;
        }
    }
    return keys;
}

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "-3", "1e5", "-1.5e-3": the keys that enter the number as a person would,
// the mantissa's digits, CHS for its sign, then EEX, the exponent's digits and
// CHS for the exponent's sign. The exponent field holds two digits, so a
// longer exponent is no number token rather than a different number.
std::optional<Action> ParseNumber(std::string_view token) {
    const bool negative = token.starts_with('-');
    if (negative) token.remove_prefix(1);
    const size_t e = token.find('e');
    const std::string_view mantissa = token.substr(0, e);
    if (mantissa.empty() || mantissa == "." || (!negative && e == std::string_view::npos))
        return std::nullopt;
    auto keys = ParseDigitRun(mantissa);
    if (!keys) return std::nullopt;
    std::vector<int>& codes = std::get<PressKeys>(*keys).codes;
    if (negative) codes.push_back(key::kChs);
    if (e == std::string_view::npos) return keys;

    std::string_view exponent = token.substr(e + 1);
    const bool negativeExponent = exponent.starts_with('-');
    if (negativeExponent || exponent.starts_with('+')) exponent.remove_prefix(1);
    if (exponent.empty() || exponent.size() > 2 || !AllDigits(exponent)) return std::nullopt;
    codes.push_back(key::kEex);
    const auto digits = std::get<PressKeys>(*ParseDigitRun(exponent)).codes;
    codes.insert(codes.end(), digits.begin(), digits.end());
    if (negativeExponent) codes.push_back(key::kChs);
    return keys;
}

std::optional<Action> ParseTap(std::string_view body) {
    const size_t comma = body.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto x = ParseInteger<int>(body.substr(0, comma));
    auto y = ParseInteger<int>(body.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return StylusTap{*x, *y};
}

std::optional<Action> ParseMenu(std::string_view original, std::string_view lower) {
    using Kind = MenuCommand::Kind;
    constexpr std::string_view paste = "menu:paste:";
    if (lower.starts_with(paste))
        return MenuCommand{Kind::Paste, 0, std::string(original.substr(paste.size()))};
    if (lower == "menu:copy") return MenuCommand{Kind::Copy, 0, {}};
    if (lower == "menu:cut") return MenuCommand{Kind::Cut, 0, {}};
    if (lower == "menu:reset") return MenuCommand{Kind::Reset, 0, {}};
    if (lower == "menu:clicks") return MenuCommand{Kind::Clicks, 0, {}};
    for (auto [prefix, kind] : {std::pair{std::string_view("menu:sto:"), Kind::Store},
                                std::pair{std::string_view("menu:rcl:"), Kind::Recall}}) {
        if (lower.starts_with(prefix)) {
            std::string_view n = lower.substr(prefix.size());
            if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
                return MenuCommand{kind, n[0] - '0', {}};
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Action> ParseToken(std::string_view token) {
    const std::string lower = Lower(token);
    if (auto it = KeyNames().find(lower); it != KeyNames().end()) return PressKeys{{it->second}};
    if (auto it = ShiftedNames().find(lower); it != ShiftedNames().end())
        return PressKeys{{key::kShift, it->second}};
    if (lower.starts_with('#')) return ParseKeyCode(std::string_view(lower).substr(1));
    if (lower.starts_with('@')) return ParseTap(std::string_view(lower).substr(1));
    if (lower.starts_with("vk:")) {
        if (auto vk = ParseInteger<uint32_t>(std::string_view(lower).substr(3)))
            return KeyboardRelease{*vk};
        return std::nullopt;
    }
    if (lower.starts_with("menu:")) return ParseMenu(token, lower);
    if (auto number = ParseNumber(lower)) return number;
    if (lower == "undo") return HistoryCommand{HistoryCommand::Kind::Undo};
    if (lower == "redo") return HistoryCommand{HistoryCommand::Kind::Redo};
    return ParseDigitRun(lower);
}

std::optional<std::vector<Action>> ParseTokens(const std::vector<std::string>& tokens,
                                               std::string& unknown) {
    std::vector<Action> actions;
    for (const std::string& token : tokens) {
        auto action = ParseToken(token);
        if (!action) {
            unknown = token;
            return std::nullopt;
        }
        actions.push_back(std::move(*action));
    }
    return actions;
}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t\r\n\v\f", at);
        if (start == std::string_view::npos) break;
        size_t end = line.find_first_of(" \t\r\n\v\f", start);
        if (end == std::string_view::npos) end = line.size();
        words.emplace_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

std::vector<std::string> TokenNames() {
    std::vector<std::string> names;
    for (const auto& [name, code] : KeyNames()) names.push_back(name);
    for (const auto& [name, code] : ShiftedNames()) names.push_back(name);
    for (const char* menu : {"menu:sto:", "menu:rcl:", "menu:copy", "menu:cut",
                             "menu:paste:", "menu:reset", "menu:clicks", "undo", "redo"}) {
        names.emplace_back(menu);
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

void PerformChange(const Action& action, Session& session) {
    Calculator& calc = session.calc;
    if (const auto* keys = std::get_if<PressKeys>(&action)) {
        for (int code : keys->codes) calc.PressKey(code);
    } else if (const auto* tap = std::get_if<StylusTap>(&action)) {
        // Pressed and lifted at the same point, so the same key acts.
        calc.PressKey(Calculator::KeyFromPoint(tap->x, tap->y));
    } else if (const auto* vk = std::get_if<KeyboardRelease>(&action)) {
        calc.KeyboardKey(vk->virtualKey);
    } else if (const auto* menu = std::get_if<MenuCommand>(&action)) {
        using Kind = MenuCommand::Kind;
        switch (menu->kind) {
            case Kind::Store: calc.StoreRegister(menu->reg); break;
            case Kind::Recall: calc.RecallRegister(menu->reg); break;
            case Kind::Copy: session.clipboard = calc.CopyText(); break;
            case Kind::Cut: session.clipboard = calc.CutText(); break;
            case Kind::Paste: {
                const Text text = FromUtf8(menu->text);
                const PastedNumber pasted = calc.PasteText(text);
                if (pasted.outcome != PastedNumber::Outcome::kNumber) {
                    std::cerr << "rpn-cli: " << ScreenText(RefusedPasteMessage(text, pasted.outcome))
                              << "\n";
                }
                break;
            }
            case Kind::Reset:
                calc.ResetState();
                calc.NoteOperation("Reset State");
                break;
            case Kind::Clicks: calc.ToggleClicks(); break;
        }
    }
}

}  // namespace

void Perform(const Action& action, Session& session) {
    if (const auto* history = std::get_if<HistoryCommand>(&action)) {
        if (history->kind == HistoryCommand::Kind::Undo) {
            session.history.Undo(session.calc);
        } else {
            session.history.Redo(session.calc);
        }
        return;
    }
    session.history.Step(session.calc, [&] { PerformChange(action, session); });
}

}  // namespace rpn::cli
