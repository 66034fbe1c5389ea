// A line of the line mode as bytes: which lines act, which are refused whole,
// and that nothing they bring is echoed to the terminal.

#include <gtest/gtest.h>

#include "cli/line_input.h"
#include "engine/key_codes.h"

namespace rpn::cli {
namespace {

using namespace std::string_literals;
using Kind = LineOutcome::Kind;

// Newline is the one control byte let through. Everything else must lie between 0x20 and 0x7E, so
// even well-formed UTF-8 such as C3 B7 fails, and an empty text passes.
bool PrintableLines(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c != '\n' && (byte < 0x20 || byte >= 0x7F)) return false;
    }
    return true;
}

// NUL, escape sequences, DEL, and CSI as a C1 control in its UTF-8 form.
TEST(LineInput, ControlCharactersRefuseTheWholeLine) {
    // The s literals keep their full length, so the NUL in the first line is the third of seven
    // bytes, not its end. `code` is the spelling the message must contain: for C2 9B that is the
    // code point 0x9b, not the first byte.
    const struct {
        std::string line;
        const char* code;
    } cases[] = {
        {"3 \0 4 +"s, "0x00"}, {"5\x1b[2J"s, "0x1b"},      {"\x1b]0;title\x07"s, "0x1b"},
        {"6 \x7f"s, "0x7f"},   {"7 \xc2\x9b[2J"s, "0x9b"}, {"8\x08"s, "0x08"},
    };
    for (const auto& c : cases) {
        Session session;
        // Leaves an entry on the display, so that a token performed before the refusal would show
        // as a difference.
        session.calc.PressKey(key::kSeven);
        const Text before = session.calc.DisplayText;
        const LineOutcome outcome = PerformLine(c.line, session);
        EXPECT_EQ(outcome.kind, Kind::Refused) << c.code;
        EXPECT_NE(outcome.message.find(c.code), std::string::npos) << outcome.message;
        EXPECT_TRUE(PrintableLines(outcome.message)) << c.code;
        EXPECT_EQ(session.calc.DisplayText, before) << c.code;
        EXPECT_FALSE(WorthKeeping(c.line)) << c.code;
    }
}

TEST(LineInput, BlanksBetweenTokensAreNotControlCharacters) {
    Session session;
    const LineOutcome outcome = PerformLine("3\tenter\r4 +\r\n", session);
    EXPECT_EQ(outcome.kind, Kind::Performed) << outcome.message;
    EXPECT_EQ(session.calc.RegX, 7);
    EXPECT_TRUE(WorthKeeping("3\tenter\r4 +\r\n"));
    EXPECT_FALSE(WorthKeeping(" \t\n"));
}

TEST(LineInput, UnknownTokensAreNamedHarmlesslyAndShort) {
    Session session;
    // The euro sign is three bytes, which makes the token 5003 bytes long. The message has to
    // shorten it to stay below 100 bytes, and has to replace the sign because PrintableLines
    // accepts ASCII only.
    const std::string token = "\xe2\x82\xac" + std::string(5000, 'z');
    const LineOutcome outcome = PerformLine("1 " + token + " +", session);
    EXPECT_EQ(outcome.kind, Kind::Refused);
    EXPECT_TRUE(PrintableLines(outcome.message)) << outcome.message;
    EXPECT_LT(outcome.message.size(), 100u) << outcome.message;
    // The leading 1 is a valid token. Had it been pressed before the line was refused, a number
    // entry would be open.
    EXPECT_FALSE(session.calc.EntryMode);
}

TEST(LineInput, QuitOnlyAsTheWholeLine) {
    Session session;
    EXPECT_EQ(PerformLine(" quit \n", session).kind, Kind::Quit);
    EXPECT_EQ(PerformLine("exit", session).kind, Kind::Quit);
    EXPECT_EQ(PerformLine("1 quit", session).kind, Kind::Refused);
}

TEST(LineInput, TheDisplayOfAStateFromAFileIsPrintable) {
    Session session;
    session.calc.SuperMode = u"\x1b]0;owned\x07";
    session.calc.AngleMode = u"\x1b[0c\u009b";
    session.calc.DisplayMode = u"SCI\x07";
    const LineOutcome outcome = PerformLine("menu:copy", session);
    ASSERT_EQ(outcome.kind, Kind::Performed);
    EXPECT_NE(outcome.output.find("clipboard: "), std::string::npos) << outcome.output;
    EXPECT_TRUE(PrintableLines(outcome.output)) << outcome.output;
}

}  // namespace
}  // namespace rpn::cli
