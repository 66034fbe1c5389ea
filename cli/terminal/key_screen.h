#pragma once
// The key mode's screen as rows of text: the stack lines T, Z and Y, the
// annunciators (F shift and prefix at the left, mode and angle tags at the
// right), the main line, the display in words right below it, and the letter
// keys on the last line. The layout knows no terminal, so it is tested as
// text.

#include <string>
#include <vector>

#include "engine/calculator.h"
#include "engine/number_format.h"

namespace rpn::cli {

struct ScreenRow {
    int row = 0;  // from the top, 0-based
    std::string text;
    bool mainLine = false;  // drawn emphasised
    // Where the cursor rests, at the end of the text: the words, or the main
    // line when there is no room for them. A reader that follows the cursor
    // reads this line.
    bool cursor = false;
};

// The person's number format as the terminal shows it: a group separator
// outside ASCII (the narrow no-break space of fr_FR) as a plain space.
NumberPresentation TerminalNumbers(LocaleNumberFormat format);

// Rows for a terminal of `width` columns and `height` lines; `words` is the
// display in words (DisplayWords); the numbers are shown as `numbers` shows
// them. Every text is printable ASCII and fits its row. When the terminal is too small, rows are
// left out from the least needed (letter keys, reading, stack lines) and the
// main line is kept as long as there is one line.
std::vector<ScreenRow> KeyScreenRows(const Calculator& calc, const std::string& words, int width,
                                     int height,
                                     const NumberPresentation& numbers = NumberPresentation());

}  // namespace rpn::cli
