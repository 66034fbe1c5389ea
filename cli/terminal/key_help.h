#pragma once
// The key mode's help screen: every key of the calculator's key table with
// what it does, and after F what it does shifted, one key a line in the
// table's order, so that a reader going down the lines hears one key at a
// time. Read from the engine's key table, so it says what the window's
// keyboard help says.

#include <vector>

#include "cli/terminal/key_screen.h"

namespace rpn::cli {

// The number of key lines.
int KeyHelpLineCount();

// Rows for a terminal of `width` columns and `height` lines, the key lines
// from `first` on (bounded to what fills the screen); every text is
// printable ASCII and fits its row. The last line says how to leave, and how
// to scroll when the lines do not all fit.
std::vector<ScreenRow> KeyHelpRows(int width, int height, int first = 0);

// The first line to show after a scroll by `step` lines from `first`, kept
// where the screen stays full.
int ScrolledKeyHelp(int first, int step, int height);

}  // namespace rpn::cli
