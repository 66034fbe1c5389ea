#include <gtest/gtest.h>

#include "cli/json_output.h"
#include "cli/tokens.h"

namespace rpn::cli {
namespace {

TEST(Tokens, RejectsWhatIsNotInTheLanguage) {
    for (const char* token :
         {"",      "bogus",       "1.2.3",     "..",         "12a",        "#",     "#1x",
          "@1",    "@1,",         "@,2",       "@1,2,3",     "vk:",        "vk:-1", "vk:4294967296",
          "menu:", "menu:sto:10", "menu:sto:", "menu:rcl:x", "menu:copyx", "f1",    "sin2"}) {
        EXPECT_FALSE(ParseToken(token)) << token;
    }
}

TEST(Tokens, MatchWithoutRegardToCase) {
    for (const char* token : {"enter", "ENTER", "Enter", "sqrt", "LN", "ln", "Ran#", "->deg",
                              "X<>Y", "MENU:COPY", "VK:13", "E^X", "lstx"}) {
        EXPECT_TRUE(ParseToken(token)) << token;
    }
}

TEST(Tokens, ShiftedNamesAreFAndTheirKey) {
    auto keys = std::get<PressKeys>(*ParseToken("->RAD"));
    EXPECT_EQ(keys.codes, (std::vector<int>{25, 24}));
    keys = std::get<PressKeys>(*ParseToken("CLR"));
    EXPECT_EQ(keys.codes, (std::vector<int>{25, 30}));
}

// Scripts name keys by these words; they come from the key table now and
// must not drift with it.
TEST(Tokens, EveryKeyNameScriptsUse) {
    const struct {
        const char* name;
        std::vector<int> codes;
    } cases[] = {
        {"e^x", {1}},        {"10^x", {2}},     {"sin", {3}},      {"cos", {4}},
        {"tan", {5}},        {"1/x", {6}},      {"sqrt", {7}},     {"eex", {8}},
        {"7", {9}},          {"/", {12}},       {"x<>y", {13}},    {"chs", {14}},
        {"*", {18}},         {"lstx", {19}},    {"enter", {20}},   {"-", {24}},
        {"f", {25}},         {"0", {27}},       {".", {28}},       {"bs", {29}},
        {"+", {30}},         {"ln", {25, 1}},   {"log", {25, 2}},  {"asin", {25, 3}},
        {"acos", {25, 4}},   {"atan", {25, 5}}, {"y^x", {25, 6}},  {"x^2", {25, 7}},
        {"pi", {25, 8}},     {"fix", {25, 9}},  {"sci", {25, 10}}, {"eng", {25, 11}},
        {"%", {25, 12}},     {"rdn", {25, 13}}, {"rup", {25, 14}}, {"deg", {25, 15}},
        {"rad", {25, 16}},   {"grd", {25, 17}}, {"x!", {25, 18}},  {"hyp", {25, 19}},
        {"ran#", {25, 20}},  {"->p", {25, 21}}, {"->r", {25, 22}}, {"->deg", {25, 23}},
        {"->rad", {25, 24}}, {"sto", {25, 27}}, {"rcl", {25, 28}}, {"clx", {25, 29}},
        {"clr", {25, 30}},
    };
    for (const auto& c : cases) {
        const auto action = ParseToken(c.name);
        ASSERT_TRUE(action) << c.name;
        EXPECT_EQ(std::get<PressKeys>(*action).codes, c.codes) << c.name;
    }
    for (const char* notAToken : {"clr all", "esc", "del", "s", "x", "\xc3\xb7"}) {
        EXPECT_FALSE(ParseToken(notAToken)) << notAToken;
    }
}

TEST(Tokens, KeyCodesOfAnySize) {
    EXPECT_EQ(std::get<PressKeys>(*ParseToken("#-7")).codes, std::vector<int>{-7});
    EXPECT_EQ(std::get<PressKeys>(*ParseToken("#99999999999")).codes, std::vector<int>{2147483647});
    EXPECT_EQ(std::get<PressKeys>(*ParseToken("#99999999999999999999999")).codes,
              std::vector<int>{0});
}

TEST(Tokens, PasteKeepsItsTextAsTyped) {
    auto menu = std::get<MenuCommand>(*ParseToken("MENU:PASTE:  -1.5E3xyz:more"));
    EXPECT_EQ(menu.kind, MenuCommand::Kind::Paste);
    EXPECT_EQ(menu.text, "  -1.5E3xyz:more");
}

TEST(Tokens, TapsTakeNegativeCoordinates) {
    auto tap = std::get<StylusTap>(*ParseToken("@-5,264"));
    EXPECT_EQ(tap.x, -5);
    EXPECT_EQ(tap.y, 264);
}

TEST(Tokens, ALineIsParsedWholeBeforeAnything) {
    EXPECT_EQ(SplitWords("  3\tenter \r\n 4  +\n"),
              (std::vector<std::string>{"3", "enter", "4", "+"}));
    EXPECT_TRUE(SplitWords(" \t\n").empty());
    std::string unknown;
    auto actions = ParseTokens({"3", "enter", "4", "+"}, unknown);
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->size(), 4u);
    EXPECT_FALSE(ParseTokens({"3", "bogus", "also-bad"}, unknown));
    EXPECT_EQ(unknown, "bogus");
}

TEST(Json, NumbersAndStrings) {
    EXPECT_EQ(JsonNumber(7), "7");
    EXPECT_EQ(JsonNumber(0.1), "0.1");
    EXPECT_EQ(JsonNumber(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(JsonNumber(-HUGE_VAL), "\"-inf\"");
    EXPECT_EQ(JsonNumber(std::nan("")), "\"nan\"");
    EXPECT_EQ(JsonString(u"a\"b\\c\n\u00e9\xD800"), "\"a\\\"b\\\\c\\u000a\\u00e9\\ud800\"");
}

}  // namespace
}  // namespace rpn::cli
