// Completion of token names in the line mode.

#include <gtest/gtest.h>

#include "cli/terminal/completion.h"
#include "cli/tokens.h"

namespace rpn::cli {
namespace {

// Checks that CompleteToken adds only what the matching names share, in the case typed, and that
// the names it offers are ones the token parser accepts.
TEST(Completion, CompletesAsFarAsTheNamesAgree) {
    const struct {
        const char* word;
        const char* insert;
        size_t choices;
    } cases[] = {
        {"sq", "rt ", 1}, {"SQ", "RT ", 1},     {"Sq", "rt ", 1},  {"sqrt", " ", 1},
        {"e^", "x ", 1},  {"as", "in ", 1},     {"->r", "", 2},    {"->d", "eg ", 1},
        {"a", "", 3},     {"menu:s", "to:", 1}, {"MENU:R", "", 2}, {"menu:p", "aste:", 1},
        {"ra", "", 2},    {"ran", "# ", 1},     {"lst", "x ", 1},  {"zz", "", 0},
        {"sinx", "", 0},  {"\xff", "", 0},      {"7", " ", 1},
    };
    // A sole match is closed with a space, as "sq" gives "rt ", unless the name ends in a colon
    // and its argument must follow at once, as "menu:s" gives "to:".
    for (const auto& c : cases) {
        const Completion got = CompleteToken(c.word);
        EXPECT_EQ(got.insert, c.insert) << c.word;
        EXPECT_EQ(got.choices.size(), c.choices) << c.word;
    }
}

TEST(Completion, EveryCompletedNameIsAToken) {
    for (const std::string& name : TokenNames()) {
        const std::string word = name.substr(0, 1);
        const Completion got = CompleteToken(word);
        EXPECT_NE(std::find(got.choices.begin(), got.choices.end(), name), got.choices.end());
        if (IsProgramCallWord(name)) {
            // XEQ takes the token after it as the program's name.
            std::string unknown;
            EXPECT_TRUE(ParseTokens({name, "factorial"}, unknown)) << name;
        } else if (!name.ends_with(':')) {
            // A name ending in a colon is left out, since it is only the start of a token.
            EXPECT_TRUE(ParseToken(name)) << name;
        }
    }
    // The empty word is a prefix of every name.
    EXPECT_EQ(CompleteToken("").choices.size(), TokenNames().size());
}

}  // namespace
}  // namespace rpn::cli
