// The key mode's screen as text, at the usual size and at sizes too small for it.

#include <gtest/gtest.h>

#include <set>

#include "cli/screen_text.h"
#include "cli/terminal/key_screen.h"
#include "cli/trail_rows.h"
#include "engine/key_codes.h"

namespace rpn::cli {
namespace {

// Checks the key mode's screen as rows of text, without a terminal. Tests put a calculator into a
// state, by keys or by setting its fields, ask KeyScreenRows for the rows at a given size and look
// them up by row number, since rows that do not fit are missing from the answer. They cover the
// layout, number marks, the cursor's place, what goes first as the height shrinks, and texts that
// hold control characters.
Calculator AfterKeys(std::initializer_list<int> codes) {
    Calculator calc;
    for (int code : codes) calc.PressKey(code);
    return calc;
}

std::string RowText(const std::vector<ScreenRow>& rows, int row) {
    for (const ScreenRow& r : rows) {
        if (r.row == row) return r.text;
    }
    // Tells a row that was not drawn from one drawn empty.
    return "<none>";
}

TEST(KeyScreen, ShowsTheDisplayWithStackLinesTagsAndLetterKeys) {
    Calculator calc = AfterKeys({key::kThree, key::kEnter, key::kFour, key::kShift});
    calc.SuperMode = u"HYP";
    const auto rows = KeyScreenRows(calc, "four", 80, 24);
    EXPECT_EQ(RowText(rows, 0), "T  0.000000 00");
    EXPECT_EQ(RowText(rows, 1), "Z  0.000000 00");
    // The third character is the sign's place: a blank here, "-" in "Y -1,234.50" further down.
    EXPECT_EQ(RowText(rows, 2), "Y  3.000000 00");
    EXPECT_EQ(RowText(rows, 3), "f HYP                 SCI.6  DEG");
    EXPECT_EQ(RowText(rows, 4), "   4");
    EXPECT_EQ(RowText(rows, 5), "four");
    // With F pending the letters show what they reach shifted; Undo and
    // Redo stay as they are, on the line above.
    EXPECT_EQ(RowText(rows, 23).rfind("x LN  d LOG  s ASIN", 0), 0u) << RowText(rows, 23);
    EXPECT_EQ(RowText(rows, 22), "u UNDO  y REDO");
    // The words keep their place under the main line and do not move with the bottom: still row 5
    // when 24 rows shrink to 8.
    EXPECT_EQ(RowText(KeyScreenRows(calc, "four", 80, 8), 5), "four");
    const auto main = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.mainLine; });
    ASSERT_NE(main, rows.end());
    EXPECT_EQ(main->row, 4);
}

TEST(KeyScreen, CursorRestsOnTheWordsUnderTheMainLine) {
    const Calculator calc = AfterKeys({key::kSeven, key::kShift});
    for (int height : {24, 8, 6}) {
        SCOPED_TRACE(height);
        const auto rows = KeyScreenRows(calc, "7, F shift", 80, height);
        const auto cursor =
            std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.cursor; });
        ASSERT_NE(cursor, rows.end());
        EXPECT_EQ(cursor->text, "7, F shift");
        EXPECT_EQ(RowText(rows, cursor->row - 1), "   7");
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](auto& r) { return r.cursor; }), 1);
    }
    // Without room for the words the cursor stays on the main line.
    const auto rows = KeyScreenRows(calc, "7, F shift", 80, 3);
    const auto cursor = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.cursor; });
    ASSERT_NE(cursor, rows.end());
    EXPECT_TRUE(cursor->mainLine);
}

TEST(KeyScreen, MainLineCarriesPointAndSeparators) {
    Calculator calc;
    calc.DisplayMode = u"FIX";
    calc.DisplayPrecision = 2;
    calc.RegX = 1234567.891;
    calc.RegY = -1234.5;
    // The fields were set directly and not by keys, so the display text has to be rebuilt before
    // it is drawn.
    calc.UpdateDisplay();
    const auto rows = KeyScreenRows(calc, "", 80, 24);
    EXPECT_EQ(RowText(rows, 4), "   1,234,567.89");
    EXPECT_EQ(RowText(rows, 2), "Y -1,234.50");
    EXPECT_EQ(RowText(rows, 3), "                      FIX.2  DEG");
}

// A German or French number format: the comma, and the groups as the
// terminal can show them.
TEST(KeyScreen, NumbersTakeTheLocalesMarks) {
    Calculator calc;
    calc.DisplayMode = u"FIX";
    calc.DisplayPrecision = 2;
    calc.RegX = 1234567.891;
    calc.RegY = -1234.5;
    calc.UpdateDisplay();
    const NumberPresentation german = TerminalNumbers({DecimalMark::kComma, u'.'});
    auto rows = KeyScreenRows(calc, "", 80, 24, german);
    EXPECT_EQ(RowText(rows, 4), "   1.234.567,89");
    EXPECT_EQ(RowText(rows, 2), "Y -1.234,50");
    EXPECT_EQ(RowText(rows, 1), "Z  0,00");
    EXPECT_EQ(RowText(rows, 3), "                      FIX.2  DEG");
    // U+202F, the narrow no-break space, lies outside ASCII and is drawn as a plain space.
    const NumberPresentation french = TerminalNumbers({DecimalMark::kComma, u'\u202F'});
    rows = KeyScreenRows(calc, "", 80, 24, french);
    EXPECT_EQ(RowText(rows, 4), "   1 234 567,89");
    EXPECT_EQ(RowText(rows, 2), "Y -1 234,50");

    const TrailLine keyed{"12.5 ENTER", 12.5};
    // The number inside the label takes the comma too. The row fills its 24 columns: 12 for the
    // indented label, 8 blanks and 4 for the value.
    EXPECT_EQ(TrailRow(keyed, 24, german), "  12,5 ENTER        12,5");
    EXPECT_EQ(TrailRow(TrailLine{"FIX 2", 12345.25}, 24, french), "  FIX 2        12 345,25");
    EXPECT_EQ(TrailRow(keyed, 24), "  12.5 ENTER        12.5");
}

TEST(KeyScreen, SmallTerminalsKeepTheMainLineAndStayInside) {
    const Calculator calc = AfterKeys({key::kSeven});
    for (auto [width, height] : {std::pair{80, 24},
                                 {80, 8},
                                 {80, 7},
                                 {80, 5},
                                 {40, 3},
                                 {12, 2},
                                 {1, 1},
                                 {3, 1},
                                 {0, 0},
                                 {-1, 5},
                                 {5, -1},
                                 {2000, 2000}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto rows = KeyScreenRows(calc, "seven", width, height);
        std::set<int> used;
        for (const ScreenRow& row : rows) {
            EXPECT_GE(row.row, 0);
            EXPECT_LT(row.row, height);
            // The cast keeps the comparison signed: at a width of -1 an unsigned one would let any
            // row through.
            EXPECT_LE(static_cast<int>(row.text.size()), width);
            EXPECT_TRUE(used.insert(row.row).second) << "row " << row.row << " drawn twice";
        }
        if (width > 0 && height > 0) {
            const bool hasMain = std::any_of(rows.begin(), rows.end(), [](auto& r) {
                return r.mainLine && r.text.find('7') != std::string::npos;
            });
            // At 80 columns the 7 is the fourth character, yet at 3 it must still show, so a
            // narrow main line cannot simply be cut on the right. One column is too little to ask
            // for it.
            EXPECT_TRUE(hasMain || width < 2);
        } else {
            EXPECT_TRUE(rows.empty());
        }
    }
}

TEST(KeyScreen, FewerLinesDropTheLeastNeededFirst) {
    const Calculator calc = AfterKeys({key::kSeven});
    auto texts = [&](int height) {
        std::vector<std::string> out;
        for (const ScreenRow& row : KeyScreenRows(calc, "seven", 80, height)) {
            // Two characters are enough to name a row: the stack letter, "se" for the words,
            // blanks for the indicators and the main line.
            out.push_back(row.text.substr(0, 2));
        }
        return out;
    };
    EXPECT_EQ(texts(1), (std::vector<std::string>{"  "}));  // the main line
    // The indicators outlast Y, and Y outlasts T, Z and the words.
    EXPECT_EQ(texts(2), (std::vector<std::string>{"  ", "  "}));
    EXPECT_EQ(texts(3), (std::vector<std::string>{"Y ", "  ", "  "}));
    EXPECT_EQ(texts(6), (std::vector<std::string>{"T ", "Z ", "Y ", "  ", "  ", "se"}));
}

TEST(KeyScreen, TextsFromADamagedFileCannotCommandTheTerminal) {
    Calculator calc;
    // An escape sequence that clears the screen, then U+009B, the one-character form of ESC [,
    // then a letter outside ASCII.
    calc.SuperMode = u"\x1b[2J\u009b31m\u00e9";
    calc.AngleMode = u"\x07";
    calc.DisplayMode = Text(u"\x1b]0;title\x07");
    for (const ScreenRow& row : KeyScreenRows(calc, "bell\x07", 80, 24)) {
        for (char c : row.text) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "row " << row.row << ": " << int(c);
        }
    }
    // One "?" replaces a whole character, be it two or three bytes long, which keeps the columns
    // right. The literal is split because "c" is a hex digit and would join the escape before it.
    EXPECT_EQ(ScreenText("a\x1b[1mb\xc3\xa9"
                         "c\xe2\x82\xac"),
              "a?[1mb?c?");
}

}  // namespace
}  // namespace rpn::cli
