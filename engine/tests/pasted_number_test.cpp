/*
 * Checks how pasted text becomes a number and what that does to a calculator. ReadPastedNumber is
 * tested alone with an explicit decimal mark, giving a number, a refusal or an ambiguity.
 * PasteText is then driven on calculators prepared with key presses, to see that a number lifts
 * the stack and that a refusal leaves entry, trail and undo history untouched. The last test
 * closes the loop from CopyText back to PasteText. One test changes LC_ALL, which the whole
 * process shares, and restores it at the end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <locale.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "engine/pasted_number.h"
#include "engine/trail.h"
#include "engine/undo_history.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;
using Outcome = PastedNumber::Outcome;
using namespace std::literals;

constexpr auto kC = DecimalMark::kPoint;
constexpr auto kDe = DecimalMark::kComma;

struct PasteCase {
    std::u16string_view text;
    DecimalMark mark;
    std::optional<double> value;  // nullopt: refused
};

// Only a text that is wholly one number is taken, and never as another
// number than the one written.
TEST(PastedNumber, TakesOnlyATextThatIsWhollyOneNumber) {
    // The mark settles texts that could be read either way, but a text whose separators allow only
    // one reading may use the other form: "108,013.19" is 108013.19 even with a decimal comma.
    // Groups after the first need exactly three digits, so "1,23" is refused with a point and is
    // 1.23 with a comma. A lone leading 0 is no group either, which is why "0,123" is refused with
    // a point. The sv suffix on the last case keeps its NUL, which a length taken from the
    // terminator would lose.
    const PasteCase cases[] = {
        {u"108,013.19", kC, 108013.19},
        {u"108,013.19", kDe, 108013.19},
        {u" 7 ", kC, 7},
        {u"\t7\n", kC, 7},
        {u"\u22122.5", kC, -2.5},
        {u"+7e+2", kC, 700},
        {u"-1.5E\u22123", kC, -0.0015},
        {u".5", kC, 0.5},
        {u"5.", kC, 5},
        {u".5", kDe, 0.5},
        {u"1,234,567.89", kC, 1234567.89},
        {u"1,234,567", kC, 1234567},
        {u"1,23", kC, std::nullopt},
        {u"1,23", kDe, 1.23},
        {u"3,14", kC, std::nullopt},
        {u"3,14", kDe, 3.14},
        {u"1.234,5", kC, std::nullopt},
        {u"1.234,5", kDe, 1234.5},
        {u"108.013,19", kDe, 108013.19},
        {u"1\u00A0234,5", kDe, 1234.5},
        {u"1\u2009234\u2009567,5", kDe, 1234567.5},
        {u"1 234,5", kDe, 1234.5},
        {u"1 234", kC, std::nullopt},
        {u"1.234.567", kDe, 1234567},
        {u"-0", kC, -0.0},
        {u"0.3", kC, 0.3},
        {u"6.02e-23", kC, 6.02e-23},
        {u"abc", kC, std::nullopt},
        {u"12abc", kC, std::nullopt},
        {u"1e", kC, std::nullopt},
        {u"1e+", kC, std::nullopt},
        {u"-", kC, std::nullopt},
        {u".", kC, std::nullopt},
        {u"", kC, std::nullopt},
        {u"   ", kC, std::nullopt},
        {u"1 2", kC, std::nullopt},
        {u"7\n8", kC, std::nullopt},
        {u"--7", kC, std::nullopt},
        {u"1.2.3", kC, std::nullopt},
        {u"1,2345", kC, std::nullopt},
        {u"12,345,67", kC, std::nullopt},
        {u",123", kC, std::nullopt},
        {u"0,123", kC, std::nullopt},
        {u"0,123", kDe, 0.123},
        {u"1,234.5,6", kC, std::nullopt},
        {u"1.234 567,8", kDe, std::nullopt},
        {u"inf", kC, std::nullopt},
        {u"nan", kC, std::nullopt},
        {u"0x10", kC, std::nullopt},
        {u"\u0661\u0662", kC, std::nullopt},
        {u"\uFF11", kC, std::nullopt},
        {u"7\0"sv, kC, std::nullopt},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + (c.mark == kDe ? " (decimal comma)" : " (decimal point)"));
        const PastedNumber read = ReadPastedNumber(c.text, c.mark);
        // A refused case accepts either kind of refusal; the next test tells ambiguity apart.
        if (!c.value) {
            EXPECT_NE(read.outcome, Outcome::kNumber) << "read as " << read.value;
            continue;
        }
        ASSERT_EQ(read.outcome, Outcome::kNumber);
        // Comparing bits makes "-0" prove that the sign of zero survives, which == would not
        // notice.
        EXPECT_EQ(std::bit_cast<uint64_t>(read.value), std::bit_cast<uint64_t>(*c.value));
    }
}

TEST(PastedNumber, ATextOfTwoReadingsIsRefusedAsSuch) {
    // With a decimal comma in use, "1.234" is 1.234 or 1234, "1,500" 1.5 or 1500.
    for (const char16_t* text : {u"1.234", u"1,500", u"-12.345e3"}) {
        SCOPED_TRACE(ToUtf8(text));
        EXPECT_EQ(ReadPastedNumber(text, kDe).outcome, Outcome::kAmbiguous);
        EXPECT_EQ(ReadPastedNumber(text, kC).outcome, Outcome::kNumber);
    }
    EXPECT_EQ(ReadPastedNumber(u"1.5", kDe).value, 1.5) << "no grouping reads it otherwise";
}

TEST(PastedNumber, BeyondTheRangeIsTheLargestNumberAndBelowItZero) {
    // Out-of-range input still counts as a number. It is clamped to the largest finite double of
    // its sign, so no infinity reaches the calculator from here.
    EXPECT_EQ(ReadPastedNumber(u"1e5000", kC).value, DBL_MAX);
    EXPECT_EQ(ReadPastedNumber(u"-1e5000", kC).value, -DBL_MAX);
    EXPECT_EQ(ReadPastedNumber(u"1e-5000", kC).value, 0);
    // A long text takes as long as it is, and nothing more.
    const std::u16string digits(100000, u'9');
    EXPECT_EQ(ReadPastedNumber(digits, kC).value, DBL_MAX);
}

// The mark the environment names, whatever the process locale is: a
// calculator in a German session reads "3,14".
TEST(PastedNumber, DecimalMarkComesFromTheEnvironment) {
    // The locale is opened only to learn whether it is installed, and is freed at once. This comes
    // before LC_ALL is touched, so the skip leaves the environment alone.
    if (const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t{})) {
        freelocale(german);
    } else {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/test.sh makes it)";
    }
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer from getenv. An empty optional
    // means the variable was unset, which is different from being set to an empty string.
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(EnvironmentDecimalMark(), kDe);
    Calculator calc = Cleared();
    // Without a mark argument, PasteText uses the environment's. The same calculator takes "3,14"
    // now and refuses it once LC_ALL is "C", so the mark is not fixed when the calculator is made.
    calc.PasteText(u"3,14");
    EXPECT_EQ(calc.RegX, 3.14);
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(EnvironmentDecimalMark(), kC);
    EXPECT_EQ(calc.PasteText(u"3,14").outcome, Outcome::kNotANumber);
    if (previous) {
        setenv("LC_ALL", previous->c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

TEST(PastedNumber, TheMessageQuotesTheTextSafely) {
    EXPECT_EQ(RefusedPasteMessage(u"abc", Outcome::kNotANumber),
              "The pasted text \"abc\" is not a number; nothing was pasted.");
    // Sixty characters go in, and the quote keeps the first forty followed by three dots.
    const std::string cut = RefusedPasteMessage(std::u16string(60, u'x'), Outcome::kNotANumber);
    EXPECT_NE(cut.find('"' + std::string(40, 'x') + "...\""), std::string::npos) << cut;
    // Each control character becomes one question mark: one for the escape, then four for the
    // carriage return, the line feed, the direction override U+202E and U+0085. Printable
    // characters such as "[2J" stay.
    const std::string controls =
        RefusedPasteMessage(u"1\x1b[2J\r\n\u202E\u0085", Outcome::kNotANumber);
    EXPECT_NE(controls.find("\"1?[2J????\""), std::string::npos) << controls;
    EXPECT_NE(RefusedPasteMessage(u"1.234", Outcome::kAmbiguous).find("two different numbers"),
              std::string::npos);
}

// A pasted number comes in as RCL brings a register: the entry ends, the stack
// lifts, LAST X stays, and the next number keyed lifts it again.
TEST(PasteText, ANumberComesInAsARecallDoes) {
    Calculator calc = Cleared();
    Press(calc, {kNine, kEnter, kThree, kEnter, kFour});  // 4 being keyed over the copy of 3
    // Set by hand to a value no key press here produces, so any write to LAST X by the paste would
    // show.
    calc.RegLstX = 11;
    ASSERT_EQ(calc.PasteText(u"108,013.19", kC).outcome, Outcome::kNumber);
    EXPECT_FALSE(calc.EntryMode);
    EXPECT_EQ(calc.RegX, 108013.19);
    EXPECT_EQ(calc.RegY, 4);
    EXPECT_EQ(calc.RegZ, 3);
    EXPECT_EQ(calc.RegLstX, 11);
    EXPECT_TRUE(calc.AutoLift);
    // The 2 must lift the stack for this result: 108013.19 times 2 is 216026.38 with 4 still in Y.
    // Had it overwritten X, the product would be 2 times 4.
    Press(calc, {kTwo, kMultiply});
    EXPECT_EQ(calc.RegX, 216026.38);
    EXPECT_EQ(calc.RegY, 4);
}

TEST(PasteText, ARefusedTextChangesNothing) {
    for (const char16_t* text : {u"abc", u"12abc", u"", u"1e", u"-", u"3,14"}) {
        SCOPED_TRACE(ToUtf8(text));
        Calculator calc = Cleared();
        Trail trail;
        calc.AttachTrail(&trail);
        // Leaves a half-keyed "4." in X, so the checks below can tell whether a refused paste
        // ended the entry.
        Press(calc, {kThree, kEnter, kFour, kPoint});
        UndoHistory history;
        // The paste runs inside a step, as an undoable action would, because the history must
        // notice for itself that nothing changed.
        history.Step(calc, [&] {
            EXPECT_EQ(calc.PasteText(text, kC).outcome, Outcome::kNotANumber);
        });
        EXPECT_FALSE(history.CanUndo()) << "no step was made";
        EXPECT_TRUE(calc.EntryMode) << "the entry goes on";
        EXPECT_EQ(ToUtf8(calc.Integer), "4");
        EXPECT_EQ(trail.Size(), 1u) << "only the ENTER line";
    }
}

TEST(PasteText, BeyondTheRangeShowsTheOverflowAsAKeyedNumberDoes) {
    Calculator calc = Cleared();
    Press(calc, {kFive});
    // The text reads as DBL_MAX, which is too large for the display, so X ends as 9.999999e99
    // while the 5 has already been lifted to Y.
    calc.PasteText(u"1e5000", kC);
    EXPECT_EQ(ToUtf8(calc.DisplayText), "ERROR: OVR");
    EXPECT_EQ(calc.RegX, 9.999999e99);
    EXPECT_EQ(calc.RegY, 5);
}

// Copy gives the whole value, so Paste brings back the very same double. The
// display makes X 0 below 1e-99 and an overflow past 9.999999999e99, so the
// smallest and largest doubles go through the text alone.
TEST(CopyText, PastesBackBitForBit) {
    // None of these texts has exactly three decimals. CopyText writes a point here, so a value
    // such as 1.234 would be ambiguous under the decimal comma and its paste refused.
    const double inX[] = {1.0 / 3, 1e-99, 9.999999999e99, 6.02e-23, -0.0, 0.3, 7.0,
                          39.97858347950532, -123456789.0123};
    const double beyondX[] = {1e-300, 5e-324, 2.2250738585072009e-308, DBL_MAX, -DBL_MAX};
    for (const DecimalMark mark : {kC, kDe}) {
        for (double value : inX) {
            SCOPED_TRACE(ShortestText(value));
            Calculator calc = Cleared();
            calc.RegX = value;
            const std::string copied = calc.CopyText();
            // A second calculator does the pasting, so the value can only have come through the
            // text.
            Calculator other = Cleared();
            EXPECT_EQ(other.PasteText(Widen(copied), mark).outcome, Outcome::kNumber);
            EXPECT_EQ(std::bit_cast<uint64_t>(other.RegX), std::bit_cast<uint64_t>(value));
        }
        for (double value : beyondX) {
            const std::string copied = ShortestText(value);
            const PastedNumber read = ReadPastedNumber(Widen(copied), mark);
            EXPECT_EQ(std::bit_cast<uint64_t>(read.value), std::bit_cast<uint64_t>(value)) << copied;
        }
    }
    Calculator calc = Cleared();
    calc.RegX = 1.0 / 3;
    EXPECT_EQ(calc.CopyText(), "0.3333333333333333");
    calc.RegX = 6.02e-23;
    EXPECT_EQ(calc.CopyText(), "6.02e-23");
    calc.RegX = -0.0;
    EXPECT_EQ(calc.CopyText(), "-0");
}

}  // namespace
}  // namespace rpn
