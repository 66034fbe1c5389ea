// Runs the golden table of key sequences through rpn-cli's token language.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/json_output.h"
#include "cli/tokens.h"
#include "engine/display_marks.h"
#include "engine/display_reading.h"

namespace rpn::cli {
namespace {

// Reads rows of the form "tokens | expectations" from a text file, performs each row's tokens on a
// fresh session and compares named fields of the result. An expectation is name=value, with the
// value in quotes when it holds spaces; "name~=value" compares only to the digits written. Field
// turns a name into text and says whether it is a number, which decides how the two sides are
// compared.
struct Row {
    int line = 0;
    std::string tokens;
    std::string expectations;
};

std::vector<Row> ReadTable() {
    std::ifstream in(KEY_SEQUENCES_FILE);
    std::vector<Row> rows;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // Skipped lines still count, so the number in a failure message is the line's place in the
        // file.
        if (text.empty() || text[0] == '#') continue;
        const size_t bar = text.find('|');
        // A row without a bar expects nothing, but its tokens must still parse and run.
        rows.push_back(
            {line, text.substr(0, bar), bar == std::string::npos ? "" : text.substr(bar + 1)});
    }
    return rows;
}

double HalfUnitOfLastDigit(const std::string& number) {
    const size_t e = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(number.substr(e + 1));
    const size_t point = mantissa.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    // For "1.25e3" there are 2 decimals and an exponent of 3: 0.5 * 10^(3 - 2) = 5. The tiny
    // factor admits a value that lies on the limit but for rounding.
    return 0.5 * std::pow(10.0, exponent - decimals) * (1 + 1e-9);
}

// The value of a named field of the state, as text, plus whether it is a number.
std::string Field(const Session& s, const std::string& name, bool& numeric) {
    const Calculator& c = s.calc;
    numeric = false;
    if (name == "display") return ToUtf8(ReadableMainLine(c));
    if (name == "text") return ToUtf8(c.DisplayText);
    if (name == "reading") return DisplayReading(c);
    if (name == "mode") return ToUtf8(c.ModeTag());
    if (name == "angle") return ToUtf8(c.AngleMode);
    if (name == "prefix") return ToUtf8(c.SuperMode);
    if (name == "clipboard") return s.clipboard.value_or("<none>");
    if (name == "error") return ShowsError(c) ? ToUtf8(c.DisplayText) : "<none>";
    if (name == "line_y") return ToUtf8(c.StackLineText(c.RegY));
    if (name == "shift") return c.FunctionMode ? "true" : "false";
    if (name == "entry") return c.EntryMode ? "true" : "false";
    if (name == "lift") return c.AutoLift ? "true" : "false";
    if (name == "clicks") return c.bAudibleClicks ? "true" : "false";
    // From here on the values are numbers; the names above are compared as plain text.
    numeric = true;
    if (name == "point") return std::to_string(c.DecimalLocation);
    if (name == "x") return JsonNumber(c.RegX);
    if (name == "y") return JsonNumber(c.RegY);
    if (name == "z") return JsonNumber(c.RegZ);
    if (name == "t") return JsonNumber(c.RegT);
    if (name == "lastx") return JsonNumber(c.RegLstX);
    // An s and a digit: "s3" reads RegS[3].
    if (name.size() == 2 && name[0] == 's')
        return JsonNumber(c.RegS[static_cast<size_t>(name[1] - '0')]);
    ADD_FAILURE() << "unknown field " << name;
    return {};
}

TEST(KeySequences, GoldenTable) {
    const auto rows = ReadTable();
    // An unreadable file gives no rows, and the loop below would then pass without a check.
    ASSERT_FALSE(rows.empty()) << "cannot read " << KEY_SEQUENCES_FILE;
    for (const Row& row : rows) {
        SCOPED_TRACE("key_sequences.txt line " + std::to_string(row.line) + ": " + row.tokens);
        Session session;
        // A fixed seed makes rows that use random numbers repeatable.
        session.calc.SeedRandom(7);
        std::istringstream tokens(row.tokens);
        for (std::string token; tokens >> token;) {
            auto action = ParseToken(token);
            ASSERT_TRUE(action) << token;
            Perform(*action, session);
        }
        std::istringstream expect(row.expectations);
        std::string item;
        // Skipping blanks before the end check keeps trailing spaces from being read as one more,
        // nameless field.
        while (expect >> std::ws, !expect.eof()) {
            std::string name, value;
            std::getline(expect, name, '=');
            const bool approx = !name.empty() && name.back() == '~';
            if (approx) name.pop_back();
            if (expect.peek() == '"') {
                expect.get();
                std::getline(expect, value, '"');
            } else {
                expect >> value;
            }
            bool numeric = false;
            const std::string actual = Field(session, name, numeric);
            if (approx) {
                // Equal to the digits written: half a unit of the last one.
                const double a = std::stod(actual), e = std::stod(value);
                // With "x~=0.333" the limit is 0.0005 either way, so 0.33333 passes.
                EXPECT_NEAR(a, e, HalfUnitOfLastDigit(value)) << name;
            } else if (numeric) {
                // The expected text is parsed and written again, so 3, 3.0 and 3e0 in the table
                // mean the same.
                EXPECT_EQ(actual, JsonNumber(std::stod(value))) << name;
            } else {
                EXPECT_EQ(actual, value) << name;
            }
        }
    }
}

}  // namespace
}  // namespace rpn::cli
