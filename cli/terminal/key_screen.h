#pragma once
// The key mode's screen as rows of text: the stack lines T, Z and Y, the
// annunciators (F shift and prefix at the left, mode and angle tags at the
// right), the main line, the reading of the display, and the letter keys on
// the last line. The layout knows no terminal, so it is tested as text.

#include <string>
#include <vector>

#include "engine/calculator.h"

namespace rpn::cli {

struct ScreenRow {
    int row = 0;  // from the top, 0-based
    std::string text;
    bool mainLine = false;  // drawn emphasised
};

// Rows for a terminal of `width` columns and `height` lines; every text is
// printable ASCII and fits its row. When the terminal is too small, rows are
// left out from the least needed (letter keys, reading, stack lines) and the
// main line is kept as long as there is one line.
std::vector<ScreenRow> KeyScreenRows(const Calculator& calc, const std::string& reading, int width,
                                     int height);

}  // namespace rpn::cli
