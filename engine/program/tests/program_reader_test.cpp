/*
 * Checks ReadProgram from text to steps and, with WriteProgram, back to text. Good texts mostly go
 * through Read, which reports any error as a test failure, and the steps are then compared by
 * keys, kind, target or line. Bad texts call ReadProgram directly and look at the line and the
 * reason of the errors. Most tests walk a table of cases and stream the case's text into each
 * check, so a failure names the case.
 */
#include "engine/program/program_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/key_codes.h"
#include "engine/program/program_writer.h"

namespace rpn {
namespace {

using namespace rpn::key;
using Kind = ProgramStep::Kind;

// An error fails the calling test without stopping it, and an empty program comes back; callers
// therefore assert the number of steps before they index into them.
Program Read(std::string_view text) {
    ProgramReadResult result = ReadProgram("test", text);
    EXPECT_TRUE(result.errors.empty())
        << (result.errors.empty() ? "" : ProgramErrorText(result.errors.front()));
    return result.program.value_or(Program{});
}

// WriteProgram adds nothing but '\n' to the source lines, so the '\r' of a CRLF file and a byte
// order mark must have been kept inside those lines to pass. The pair "ENTER" and "ENTER\n"
// differs only in endsWithNewline.
TEST(ProgramReader, WritingBackGivesTheSameBytes) {
    const char* texts[] = {
        "",
        "\n",
        "ENTER",
        "ENTER\n",
        "3\nENTER\n4\n+\n",
        "# loan payment\n\n  RCL 1   # rate\n\tSTO 2\n\n\n",
        "lbl Loop\r\nsin\r\nGto Loop\r\n",            // CRLF, names in any case
        "\xEF\xBB\xBFSIN\nx!=0?\nx\xE2\x89\xA4y?\n",  // a byte order mark, UTF-8 tests
        "1e5\n-6.02E-23\n.5\n12.\n# no final line end",
        "#only a comment",
        "   \n\t\n",
    };
    for (const char* text : texts) {
        const ProgramReadResult result = ReadProgram("p", text);
        // The message is built only when the assertion fails, so front() is not called on the
        // empty error list of a text that reads well.
        ASSERT_TRUE(result.program) << text << ": " << ProgramErrorText(result.errors.front());
        EXPECT_EQ(WriteProgram(*result.program), text);
    }
}

TEST(ProgramReader, ProgramMadeStepByStepIsWrittenInUsualSpellingsThatReadBack) {
    Program program = Read(
        "lbl top\nenter\nsto 3\nhyp asin\nx!=y?\nx>=y?\nisg 2\n-12.5e-3\nx<>y\nclx\nxeq sub\n"
        "gto top\nLBL sub\nrtn\nstop\n");
    // Without source lines WriteProgram falls back on the text of each step, which turns "lbl top"
    // into "LBL top" and "x!=y?" into "x≠y?". Left in place, the lines would come back as typed.
    program.sourceLines.clear();
    const std::string written = WriteProgram(program);
    EXPECT_EQ(written,
              "LBL top\nENTER\nSTO 3\nHYP ASIN\nx≠y?\nx≥y?\nISG 2\n-12.5e-3\nx<>y\nCLX\nXEQ sub\n"
              "GTO top\nLBL sub\nRTN\nSTOP\n");
    const Program again = Read(written);
    ASSERT_EQ(again.steps.size(), program.steps.size());
    for (size_t i = 0; i < program.steps.size(); ++i) {
        EXPECT_EQ(again.steps[i].keys, program.steps[i].keys) << program.steps[i].text;
        EXPECT_EQ(again.steps[i].kind, program.steps[i].kind) << program.steps[i].text;
    }
}

// Every key name rpn-cli takes is a step pressing the same keys, except the
// ones that are no whole operation alone.
TEST(ProgramReader, KeyStepsAreTheTokenNamesOfTheKeys) {
    // These are prefixes or pieces of a number, which need more keys to mean something, so each
    // must be refused as a line of its own.
    const std::string notAlone[] = {"f", "eex", ".", "sto", "rcl", "fix", "sci", "eng", "hyp"};
    for (const std::string& name : KeyTokenNames()) {
        if (std::find(std::begin(notAlone), std::end(notAlone), name) != std::end(notAlone)) {
            EXPECT_FALSE(ReadProgram("p", name).program) << name;
            continue;
        }
        const Program program = Read(name);
        ASSERT_EQ(program.steps.size(), 1u) << name;
        // A lone digit is a number step, which the runner ends at once, so that 3 and 4 on two
        // lines stay two numbers and do not become 34.
        const bool digit = name.size() == 1 && name[0] >= '0' && name[0] <= '9';
        EXPECT_EQ(program.steps[0].kind, digit ? Kind::kNumber : Kind::kKeys) << name;
        EXPECT_EQ(program.steps[0].keys, *KeysForName(name)) << name;
    }
}

// A sign is pressed after the digits it belongs to: "-3" is three, then kChs, and in "6.02e-23"
// kChs follows the exponent's 2 and 3, so it changes the exponent. The spelling expected is the
// usual one, not the one typed: "X<>Y" gives "x<>y", and the comment after PI is gone.
TEST(ProgramReader, StepsWithAnArgumentPressThePrefixAndTheirDigit) {
    const struct {
        const char* text;
        KeyPresses keys;
        const char* spelled;
    } cases[] = {
        {"STO 3", {kShift, kZero, kThree}, "STO 3"},
        {"rcl 0", {kShift, kPoint, kZero}, "RCL 0"},
        {"FIX 4", {kShift, kSeven, kFour}, "FIX 4"},
        {"sci 0", {kShift, kEight, kZero}, "SCI 0"},
        {"ENG 2", {kShift, kNine, kTwo}, "ENG 2"},
        {"HYP SIN", {kShift, kLastX, kSin}, "HYP SIN"},
        {"hyp atan", {kShift, kLastX, kShift, kTan}, "HYP ATAN"},
        {"-3", {kThree, kChs}, "-3"},
        {"6.02e-23", {kSix, kPoint, kZero, kTwo, kEex, kTwo, kThree, kChs}, "6.02e-23"},
        {"1234567890",
         {kOne, kTwo, kThree, kFour, kFive, kSix, kSeven, kEight, kNine, kZero},
         "1234567890"},
        {"  PI   # comment", {kShift, kEex}, "PI"},
        {"X<>Y", {kSwap}, "x<>y"},
    };
    for (const auto& c : cases) {
        const Program program = Read(c.text);
        ASSERT_EQ(program.steps.size(), 1u) << c.text;
        EXPECT_EQ(program.steps[0].keys, c.keys) << c.text;
        EXPECT_EQ(program.steps[0].text, c.spelled) << c.text;
        EXPECT_EQ(program.steps[0].line, 1u) << c.text;
    }
}

// Both spellings must give the same ProgramTest, in either case of the letters, since the runner
// sees only that value.
TEST(ProgramReader, TestSpellingsUnicodeAndAsciiAreTheSameTest) {
    const struct {
        const char* spelling;
        ProgramTest test;
    } cases[] = {
        {"x=0?", ProgramTest::kXEqualsZero},
        {"x≠0?", ProgramTest::kXNotZero},
        {"X!=0?", ProgramTest::kXNotZero},
        {"x<0?", ProgramTest::kXLessThanZero},
        {"x>0?", ProgramTest::kXGreaterThanZero},
        {"x=y?", ProgramTest::kXEqualsY},
        {"x≠y?", ProgramTest::kXNotY},
        {"x!=y?", ProgramTest::kXNotY},
        {"x<y?", ProgramTest::kXLessThanY},
        {"x>y?", ProgramTest::kXGreaterThanY},
        {"x≤y?", ProgramTest::kXAtMostY},
        {"x<=y?", ProgramTest::kXAtMostY},
        {"x≥y?", ProgramTest::kXAtLeastY},
        {"X>=Y?", ProgramTest::kXAtLeastY},
    };
    for (const auto& c : cases) {
        const Program program = Read(c.spelling);
        ASSERT_EQ(program.steps.size(), 1u) << c.spelling;
        EXPECT_EQ(program.steps[0].kind, Kind::kTest) << c.spelling;
        EXPECT_EQ(program.steps[0].test, c.test) << c.spelling;
    }
}

// A target is the index of the LBL step itself, and the runner goes on one past it. XEQ b at index
// 1 finds a label further down, at index 4, so labels cannot be resolved in a single pass that
// looks only backwards.
TEST(ProgramReader, JumpsAndCallsFindTheirLabels) {
    const Program program = Read("LBL a\nXEQ b\nGTO a\nXEQ other\nLBL b\nLBL B\nRTN\n");
    ASSERT_EQ(program.steps.size(), 7u);
    EXPECT_EQ(program.steps[1].target, 4u) << "XEQ of a label here";
    EXPECT_EQ(program.steps[2].target, 0u);
    EXPECT_EQ(program.steps[3].target, ProgramStep::kNoTarget) << "left to the library";
    EXPECT_EQ(program.steps[5].line, 6u) << "labels differ by case";
}

// The text is a string_view because one case holds a NUL byte: as a C string it would end at "RCL
// 1" and read as a good program. The length 11 there counts the NUL and the final line end.
struct BadText {
    std::string_view text;
    size_t line;
    const char* reason;  // a part of the reason
};

TEST(ProgramReader, TextsThatCannotBeReadAreRefusedWithTheLineAndTheReason) {
    // Some cases sit right beside an accepted form: '\r' passes before '\n' but not inside a line,
    // "ENTER #20" has a comment but "ENTER#20" does not, and eleven digits are one too many. The
    // literal with U+009B is split in two because the hex escape would otherwise take the "a"
    // after it as another digit. A long step name is quoted up to 40 characters, then "…".
    const BadText cases[] = {
        {"ENTER\nFOO\n", 2, "unknown step \"FOO\""},
        {"FOO\t \tBAR\n", 1, "unknown step \"FOO   BAR\""},
        {"ENTER\nsin cos\n", 2, "unexpected \"cos\" after SIN"},
        {"1\n2\nGTO nowhere\n", 3, "GTO \"nowhere\": no such label"},
        {"LBL a\n1\nLBL a\n", 3, "label \"a\" is already on line 1"},
        {"STO\n", 1, "STO needs a register, 0 to 9"},
        {"STO 10\n", 1, "STO needs a register"},
        {"RCL x\n", 1, "RCL needs a register"},
        {"FIX\n", 1, "FIX needs a digit, 0 to 9"},
        {"ENG 1\n", 1, "ENG needs a digit, 2 to 9"},
        {"HYP LN\n", 1, "HYP needs SIN"},
        {"ISG\n", 1, "ISG needs a register"},
        {"DSE 12\n", 1, "DSE needs a register"},
        {"LBL\n", 1, "LBL needs a label name"},
        {"XEQ\n", 1, "XEQ needs a label name"},
        {"GTO a b\nLBL a\n", 1, "unexpected \"b\" after GTO a"},
        {"RTN now\n", 1, "unexpected \"now\" after RTN"},
        {"x=0? 1\n", 1, "unexpected \"1\" after x=0?"},
        {"F\n", 1, "F alone is no step"},
        {"EEX\n", 1, "EEX is no step"},
        {".\n", 1, "a point alone is no number"},
        {"12345678901\n", 1, "more digits than a number keeps"},
        {"1e123\n", 1, "is no number the keys enter"},
        {"1.2.3\n", 1, "is no number the keys enter"},
        {"+3\n", 1, "unknown step \"+3\""},
        {"menu:sto:3\n", 1, "unknown step"},
        {"undo\n", 1, "unknown step"},
        {"#20\nENTER #20\nENTER#20\n", 3, "unknown step \"ENTER#20\""},
        {"1\n2\n\xff\xfe\n", 3, "not UTF-8 text"},
        {"\xc3\n", 1, "not UTF-8 text"},
        {"SIN\nLBL a\x1b[2J\n", 2, "a control character (U+001B)"},
        {"# bell \x07\n", 1, "a control character (U+0007)"},
        {"1\r2\n", 1, "a control character (U+000D)"},
        {"LBL \xc2\x9b"
         "a\n",
         1, "a control character (U+009B)"},
        {"\x7f\n", 1, "a control character (U+007F)"},
        {std::string_view("SIN\nRCL 1\0\n", 11), 2, "a control character (U+0000)"},
        {"STEP_WITH_A_VERY_LONG_NAME_THAT_GOES_ON_AND_ON_AND_ON\n", 1,
         "\"STEP_WITH_A_VERY_LONG_NAME_THAT_GOES_ON_…\""},
    };
    for (const BadText& c : cases) {
        const ProgramReadResult result = ReadProgram("bad", c.text);
        EXPECT_FALSE(result.program) << c.text;
        // An assertion, not an expectation, because the lines below call front() on the list.
        ASSERT_FALSE(result.errors.empty()) << c.text;
        EXPECT_EQ(result.errors.front().line, c.line) << c.text;
        // Only a part of the reason is looked for, so the rest of the wording can change without
        // breaking the case.
        EXPECT_NE(result.errors.front().reason.find(c.reason), std::string::npos)
            << c.text << " gave: " << result.errors.front().reason;
    }
}

TEST(ProgramReader, EveryBadLineIsListedInLineOrder) {
    const ProgramReadResult result = ReadProgram("p", "GTO z\nENTER\nFOO\n+\nLBL q\nLBL q\n");
    ASSERT_EQ(result.errors.size(), 3u);
    EXPECT_EQ(ProgramErrorText(result.errors[0]), "line 1: GTO \"z\": no such label");
    EXPECT_EQ(ProgramErrorText(result.errors[1]), "line 3: unknown step \"FOO\"");
    EXPECT_EQ(ProgramErrorText(result.errors[2]), "line 6: label \"q\" is already on line 5");
}

}  // namespace
}  // namespace rpn
