// The key mode's help screen against the engine's key table: every key and
// shifted function is on it at the usual terminal size, and any size keeps
// every text on the screen.

#include <gtest/gtest.h>

#include <string>

#include "cli/screen_text.h"
#include "cli/terminal/key_help.h"
#include "engine/key_table.h"

namespace rpn::cli {
namespace {

std::string Joined(const std::vector<ScreenRow>& rows) {
    std::string text;
    for (const ScreenRow& row : rows) text += row.text + "\n";
    return text;
}

TEST(KeyHelp, ShowsEveryKeyAndShiftedFunctionAtEightyByTwentyFour) {
    const std::string screen = Joined(KeyHelpRows(80, 24));
    for (const KeyTableRow& row : KeyTable()) {
        const std::string key = ScreenText(MainKeyWords(row));
        EXPECT_NE(screen.find(key + " "), std::string::npos) << key << "\n" << screen;
        EXPECT_NE(screen.find(row.plain), std::string::npos) << row.plain << "\n" << screen;
        if (row.plainShifted[0] != '\0') {
            const size_t shifted = screen.find("F " + key + " ");
            ASSERT_NE(shifted, std::string::npos) << key << "\n" << screen;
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
        int last = -1;
        for (const ScreenRow& row : KeyHelpRows(width, height)) {
            EXPECT_GT(row.row, last) << width << "x" << height;
            EXPECT_LT(row.row, height) << width << "x" << height;
            EXPECT_LE(static_cast<int>(row.text.size()), width) << width << "x" << height;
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
