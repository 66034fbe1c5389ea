// The key mode's help screen against the engine's key table: every key and
// shifted function is on it, one a line, and any size keeps every text on
// the screen.

#include <gtest/gtest.h>

#include <string>

#include "cli/screen_text.h"
#include "cli/terminal/key_help.h"
#include "engine/key_table.h"

namespace rpn::cli {
namespace {

// Every key line, scrolled through a screen of `height` lines, as a reader
// going down the lines meets them.
std::vector<std::string> KeyLines(int height) {
    // Checks the key help screen by its text alone. The line collector scrolls one line at a time
    // from the top and rebuilds the whole list from what the screens show, and the tests compare
    // that list with the engine's key table. Further tests hold the scroll position within its
    // range and the rows inside the screen, down to sizes of one cell or none.
    std::vector<std::string> lines;
    for (int first = 0;; first = ScrolledKeyHelp(first, 1, height)) {
        const std::vector<ScreenRow> rows = KeyHelpRows(80, height, first);
        if (lines.empty()) {
            for (size_t i = 1; i + 1 < rows.size(); ++i) lines.push_back(rows[i].text);
        } else {
            // After a scroll of one line only the lowest key line is new; it stands just above the
            // hint in the last row.
            lines.push_back(rows[rows.size() - 2].text);
        }
        // A position that no longer moves is the end of the list; without this check the loop
        // would run forever.
        if (ScrolledKeyHelp(first, 1, height) == first) break;
    }
    return lines;
}

TEST(KeyHelp, OneKeyALineInTheTablesOrder) {
    for (int height : {24, 12, 60}) {
        SCOPED_TRACE(height);
        const std::vector<std::string> lines = KeyLines(height);
        ASSERT_EQ(lines.size(), KeyTable().size() + 2);
        for (size_t i = 0; i < KeyTable().size(); ++i) {
            const KeyTableRow& row = KeyTable()[i];
            const std::string key = ScreenText(MainKeyWords(row));
            EXPECT_EQ(lines[i].rfind(key + " ", 0), 0u) << lines[i];
            EXPECT_NE(lines[i].find(row.plain), std::string::npos) << lines[i];
        }
        EXPECT_NE(lines.back().find("help"), std::string::npos);
    }
    // A screen the lines fill says how to scroll; one they fit does not.
    EXPECT_NE(KeyHelpRows(80, 24).back().text.find("scroll"), std::string::npos);
    EXPECT_EQ(KeyHelpRows(80, 60).back().text, "Any key returns to the calculator.");
}

TEST(KeyHelp, ScrollingStopsWhereTheScreenStaysFull) {
    EXPECT_EQ(ScrolledKeyHelp(0, -1, 24), 0);
    const int last = ScrolledKeyHelp(0, 1000, 24);
    // Of 24 rows the first and last are not key lines, so 22 stay visible and the last useful
    // start is the count less 22.
    EXPECT_EQ(last, KeyHelpLineCount() - 22);
    EXPECT_EQ(ScrolledKeyHelp(last, 1, 24), last);
    EXPECT_EQ(ScrolledKeyHelp(5, 1000, 100), 0) << "everything fits";
    // KeyHelpRows brings a start out of range back itself: 1000 shows the same first line as the
    // last position, -5 the same as 0.
    EXPECT_EQ(KeyHelpRows(80, 24, 1000)[1].text, KeyHelpRows(80, 24, last)[1].text);
    EXPECT_EQ(KeyHelpRows(80, 24, -5)[1].text, KeyHelpRows(80, 24, 0)[1].text);
}

TEST(KeyHelp, ShowsEveryKeyAndShiftedFunction) {
    std::string screen;
    for (const std::string& line : KeyLines(24)) screen += line + "\n";
    for (const KeyTableRow& row : KeyTable()) {
        const std::string key = ScreenText(MainKeyWords(row));
        EXPECT_NE(screen.find(key + " "), std::string::npos) << key << "\n" << screen;
        EXPECT_NE(screen.find(row.plain), std::string::npos) << row.plain << "\n" << screen;
        if (row.plainShifted[0] != '\0') {
            const size_t shifted = screen.find("F " + key + " ");
            ASSERT_NE(shifted, std::string::npos) << key << "\n" << screen;
            // Past "F " and the key only spaces may come before the shifted name, which ties the
            // name to this key and not to a later line.
            EXPECT_EQ(screen.find_first_not_of(' ', shifted + 2 + key.size()),
                      screen.find(row.plainShifted, shifted))
                << row.plainShifted << "\n"
                << screen;
        }
    }
    EXPECT_NE(screen.find("quit"), std::string::npos) << screen;
}

TEST(KeyHelp, EveryRowFitsAnySize) {
    for (const auto& [width, height] :
         {std::pair{80, 24}, {1, 1}, {16, 2}, {20, 3}, {40, 10}, {250, 100}, {0, 5}, {5, 0}}) {
        // Starting from -1 lets row 0 pass and makes a height of 0 allow no row at all.
        int last = -1;
        for (const ScreenRow& row : KeyHelpRows(width, height)) {
            EXPECT_GT(row.row, last) << width << "x" << height;
            EXPECT_LT(row.row, height) << width << "x" << height;
            EXPECT_LE(static_cast<int>(row.text.size()), width) << width << "x" << height;
            // Printable ASCII takes one cell a byte, which is what lets size() be compared with
            // the width above.
            for (const char c : row.text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(c);
            last = row.row;
        }
    }
    const std::vector<ScreenRow> tiny = KeyHelpRows(40, 2);
    ASSERT_FALSE(tiny.empty());
    EXPECT_NE(tiny.back().text.find("Any key"), std::string::npos);
}

}  // namespace
}  // namespace rpn::cli
