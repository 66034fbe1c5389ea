#pragma once
// The display as the interactive calculator shows it in a terminal.

#include <string>

#include "engine/calculator.h"

namespace rpn::cli {

// Stack lines T, Z, Y, the annunciator line and the main line, each ending in "\n".
std::string TerminalDisplay(const Calculator& calc);

}  // namespace rpn::cli
