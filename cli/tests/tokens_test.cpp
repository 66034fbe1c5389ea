/*
 * Pins the token language from text to action. ParseToken is checked for what it refuses, for
 * case, for the exact key codes behind names and numbers, and for the arguments of pastes and
 * taps. ParseTokens is checked for whole lists, where one bad token refuses everything and XEQ
 * consumes the token after it. The last test covers the JSON spelling of numbers and strings.
 */
#include <gtest/gtest.h>

#include "cli/json_output.h"
#include "cli/tokens.h"
#include "engine/key_codes.h"

namespace rpn::cli {
namespace {

// Several entries sit just past a limit: vk:4294967296 is one more than 32 bits hold, and
// menu:sto:10 has two digits where one is allowed. Others, such as #1x and @1,2,3, start well but
// leave text unread.
TEST(Tokens, RejectsWhatIsNotInTheLanguage) {
    for (const char* token :
         {"",      "bogus",       "1.2.3",     "..",         "12a",        "#",     "#1x",
          "@1",    "@1,",         "@,2",       "@1,2,3",     "vk:",        "vk:-1", "vk:4294967296",
          "menu:", "menu:sto:10", "menu:sto:", "menu:rcl:x", "menu:copyx", "f1",    "sin2",
          "1e",    "e5",          "-e5",       "--3",        "1e123",      "1e5.5", "1e-",
          "-.",    "1,5",         "+3",        "1e+-5",      "1.2e3e4"}) {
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
    // 25 is the f key and 24 the minus key, so the shifted name stands for two presses.
    EXPECT_EQ(keys.codes, (std::vector<int>{25, 24}));
    keys = std::get<PressKeys>(*ParseToken("CLR"));
    EXPECT_EQ(keys.codes, (std::vector<int>{25, 30}));
}

// Scripts name keys by these words; they come from the key table now and
// must not drift with it.
TEST(Tokens, EveryKeyNameScriptsUse) {
    // A single code is the key itself; a pair is 25, the f key, followed by the key that carries
    // the shifted function. For example, asin is {25, 3}, which is f and then sin.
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

// The sign is pressed after the digits it belongs to, since chs acts on what has been entered. In
// -.5e+12 chs follows the 5 and comes before eex, while the plus gives no key. A lone minus is the
// subtraction key, and the zero in 1E05 is pressed like any other digit.
TEST(Tokens, SignedNumbersAndExponentsAreTheKeysAPersonPresses) {
    using namespace key;
    const struct {
        const char* token;
        std::vector<int> codes;
    } cases[] = {
        {"-", {kMinus}},
        {"-3", {kThree, kChs}},
        {"1e5", {kOne, kEex, kFive}},
        {"1E05", {kOne, kEex, kZero, kFive}},
        {"1.5e-3", {kOne, kPoint, kFive, kEex, kThree, kChs}},
        {"-.5e+12", {kPoint, kFive, kChs, kEex, kOne, kTwo}},
        {"-12.", {kOne, kTwo, kPoint, kChs}},
    };
    for (const auto& c : cases) {
        const auto action = ParseToken(c.token);
        ASSERT_TRUE(action) << c.token;
        EXPECT_EQ(std::get<PressKeys>(*action).codes, c.codes) << c.token;
    }
}

TEST(Tokens, KeyCodesOfAnySize) {
    EXPECT_EQ(std::get<PressKeys>(*ParseToken("#-7")).codes, std::vector<int>{-7});
    // Fits 64 bits but not an int, so it is clamped to the largest int.
    EXPECT_EQ(std::get<PressKeys>(*ParseToken("#99999999999")).codes, std::vector<int>{2147483647});
    // Too long even for 64 bits: a run of digits like this becomes code 0 and is not refused.
    EXPECT_EQ(std::get<PressKeys>(*ParseToken("#99999999999999999999999")).codes,
              std::vector<int>{0});
}

TEST(Tokens, PasteKeepsItsTextAsTyped) {
    // The prefix matches in capitals, yet the text after it keeps its two leading blanks, its
    // capital E and its later colon.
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
    // Parsing stops at the first bad token, so `unknown` names bogus and not also-bad, and the
    // valid 3 before it yields no action.
    EXPECT_FALSE(ParseTokens({"3", "bogus", "also-bad"}, unknown));
    EXPECT_EQ(unknown, "bogus");
}

TEST(Tokens, XeqTakesTheNextTokenAsTheProgramsNameAsWritten) {
    struct Case {
        std::vector<std::string> tokens;
        std::vector<std::string> names;  // of the ProgramCall actions, in order
        const char* unknown;             // nullptr when the tokens parse
    };
    // In the second case the four tokens make two calls: the first xeq takes SIN, the second takes
    // XEQ. An XEQ with nothing after it is itself reported as the unknown token, in the case it
    // was typed.
    const Case cases[] = {
        {{"10", "XEQ", "factorial"}, {"factorial"}, nullptr},
        // The name is never a token: not a key, not another XEQ.
        {{"xeq", "SIN", "Xeq", "XEQ"}, {"SIN", "XEQ"}, nullptr},
        {{"3", "XEQ"}, {}, "XEQ"},
        {{"xeq"}, {}, "xeq"},
    };
    for (const Case& c : cases) {
        std::string unknown;
        const auto actions = ParseTokens(c.tokens, unknown);
        if (c.unknown != nullptr) {
            EXPECT_FALSE(actions) << c.tokens.back();
            EXPECT_EQ(unknown, c.unknown);
            EXPECT_NE(UnknownTokenMessage(unknown).find("XEQ needs"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(actions) << unknown;
        std::vector<std::string> names;
        for (const Action& action : *actions)
            if (const auto* call = std::get_if<ProgramCall>(&action)) names.push_back(call->name);
        EXPECT_EQ(names, c.names);
    }
    EXPECT_TRUE(std::holds_alternative<ProgramControl>(*ParseToken("r/s")));
    EXPECT_TRUE(std::holds_alternative<ProgramControl>(*ParseToken("SST")));
    // On its own the word has no name to call, so only ParseTokens, which sees the next token,
    // accepts it.
    EXPECT_FALSE(ParseToken("xeq"));
}

TEST(Json, NumbersAndStrings) {
    EXPECT_EQ(JsonNumber(7), "7");
    EXPECT_EQ(JsonNumber(0.1), "0.1");
    // Sixteen digits are the fewest that read back as the same double.
    EXPECT_EQ(JsonNumber(1.0 / 3.0), "0.3333333333333333");
    // JSON has no literal for infinity or NaN, so both are written as strings.
    EXPECT_EQ(JsonNumber(-HUGE_VAL), "\"-inf\"");
    EXPECT_EQ(JsonNumber(std::nan("")), "\"nan\"");
    // The lone surrogate D800 has no valid UTF-8 form, so it must come out as an escape.
    EXPECT_EQ(JsonString(u"a\"b\\c\n\u00e9\xD800"), "\"a\\\"b\\\\c\\u000a\\u00e9\\ud800\"");
}

}  // namespace
}  // namespace rpn::cli
