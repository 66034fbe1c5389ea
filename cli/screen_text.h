#pragma once
// The one gate between outside texts and the terminal. Both interactive modes
// show texts that a state file or a typed line may have brought; every such
// text passes through here before it is written.

#include <string>
#include <string_view>

namespace rpn::cli {

// Printable ASCII only: anything else (a damaged state file may bring control
// characters, a typed line an escape sequence) becomes "?", one "?" for each
// UTF-8 sequence, so nothing reaches the terminal as a command.
std::string ScreenText(std::string_view utf8);

}  // namespace rpn::cli
