#pragma once
// The tokens of rpn-cli: key names, key codes, digit runs, stylus taps,
// keyboard keys and menu commands, each parsed once and then performed.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/calculator.h"

namespace rpn::cli {

struct PressKeys {
    std::vector<int> codes;  // keypad codes in order
};
struct StylusTap {
    int x = 0;
    int y = 0;
};
struct KeyboardRelease {
    uint32_t virtualKey = 0;
};
struct MenuCommand {
    enum class Kind { Store, Recall, Copy, Cut, Paste, Reset, Clicks } kind;
    int reg = 0;
    std::string text;  // the clipboard text for Paste, UTF-8
};

using Action = std::variant<PressKeys, StylusTap, KeyboardRelease, MenuCommand>;

// nullopt for a token that is not part of the language.
std::optional<Action> ParseToken(std::string_view token);

// What the last copy or cut put on the clipboard, if anything.
struct Session {
    Calculator calc;
    std::optional<std::string> clipboard;
};

void Perform(const Action& action, Session& session);

}  // namespace rpn::cli
