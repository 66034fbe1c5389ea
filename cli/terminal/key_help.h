#pragma once
// The key mode's help screen: every key of the calculator's key table with
// what it does, and after F what it does shifted, laid out in as many columns
// as the terminal needs. Read from the engine's key table, so it says what
// the window's keyboard help says.

#include <vector>

#include "cli/terminal/key_screen.h"

namespace rpn::cli {

// Rows for a terminal of `width` columns and `height` lines; every text is
// printable ASCII and fits its row. The last line says how to leave.
std::vector<ScreenRow> KeyHelpRows(int width, int height);

}  // namespace rpn::cli
