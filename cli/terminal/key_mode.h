#pragma once
// The key mode: each key acts as it is pressed, and the display is redrawn in
// place through the curses library.

#include <functional>
#include <optional>

#include "cli/terminal/interactive.h"

namespace rpn::cli {

// Saves the state now; true when it is safe on the disk (or is not kept).
using SaveNow = std::function<bool()>;

// nullopt when the terminal cannot be set up for screens (an unknown terminal
// type); the terminal is then untouched. `saveNow` is called before a draw
// that would wait for the terminal (output stopped by Ctrl+S, or a terminal
// that reads nothing), so a quitting signal that comes meanwhile can end the
// program at once without losing the state.
std::optional<InteractiveEnd> RunKeyMode(Session& session, const SaveNow& saveNow);

}  // namespace rpn::cli
