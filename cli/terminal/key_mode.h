#pragma once
// The key mode: each key acts as it is pressed, and the display is redrawn in
// place through the curses library.

#include <optional>

#include "cli/terminal/interactive.h"

namespace rpn::cli {

// nullopt when the terminal cannot be set up for screens (an unknown terminal
// type); the terminal is then untouched.
std::optional<InteractiveEnd> RunKeyMode(Session& session);

}  // namespace rpn::cli
