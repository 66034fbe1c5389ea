#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/key_table.h"
#include "engine/number_text.h"
#include "engine/trail.h"
#include "engine/trail_presentation.h"
#include "engine/undo_history.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// A calculator with a trail and the undo steps a front end keeps, driven by
// words: the key table's ASCII legends ("ENTER", "/", "FIX" for F then 7),
// runs of digits, and "undo", "redo", "del" (CLX), "esc" (CLR ALL),
// "sto:N", "rcl:N", "cut", "paste:TEXT" for the menus, "outside" for a tap on
// the faceplate beside the keys.
struct Session {
    Calculator calc = Cleared();
    UndoHistory history;
    Trail trail;

    Session() { calc.AttachTrail(&trail); }

    void Word(const std::string& word) {
        if (word == "undo") return (void)history.Undo(calc);
        if (word == "redo") return (void)history.Redo(calc);
        history.Step(calc, [&] { Act(word); });
    }

    void Act(const std::string& word) {
        if (word == "del") return calc.KeyboardKey(kVirtualKeyDelete);
        if (word == "esc") return calc.KeyboardKey(kVirtualKeyEscape);
        if (word == "outside") return calc.PressKey(0);
        if (word.starts_with("sto:")) return calc.StoreRegister(word[4] - '0');
        if (word.starts_with("rcl:")) return calc.RecallRegister(word[4] - '0');
        if (word == "cut") return (void)calc.CutText();
        if (word.starts_with("paste:")) return (void)calc.PasteText(Widen(word.substr(6)));
        for (const KeyTableRow& row : KeyTable()) {
            if (row.action.kind != KeyActionKind::Press) continue;
            if (word == row.plain) return calc.PressKey(row.action.code);
            if (word == row.plainShifted) return Press(calc, {kShift, row.action.code});
        }
        ASSERT_FALSE(word.empty());
        for (char c : word) Act(std::string(1, c));  // a run of digits
    }

    void Words(const std::string& words) {
        size_t at = 0;
        while (at < words.size()) {
            size_t end = words.find(' ', at);
            if (end == std::string::npos) end = words.size();
            if (end > at) Word(words.substr(at, end - at));
            at = end + 1;
        }
    }
};

struct SequenceCase {
    const char* keys;
    std::vector<TrailLine> lines;
};

TEST(Trail, KeySequencesMakeTheirLines) {
    const double inf = std::numeric_limits<double>::infinity();
    const SequenceCase cases[] = {
        // The number keyed stands on the line of the operation that ends it.
        {"12.5 ENTER", {{"12.5 ENTER", 12.5}}},
        {"1 ENTER 3 /", {{"1 ENTER", 1}, {"3 ÷", 1.0 / 3}}},
        {"3 ENTER 4 +", {{"3 ENTER", 3}, {"4 +", 7}}},
        // Entry keys add nothing of their own: point, EEX, CHS, backspace.
        {"1 2 BS 5 EEX 2 ENTER", {{"1500 ENTER", 1500}}},
        {"1 5 CHS ENTER", {{"-15 ENTER", -15}}},
        {"4 CHS", {}},
        {"4 ENTER CHS", {{"4 ENTER", 4}, {"CHS", -4}}},
        // F alone, and the prefixes until their digit, add nothing.
        {"F F F", {}},
        {"F FIX", {}},
        // A prefix or shift cancelled by F or by a tap beside the keys adds
        // nothing; the number being keyed goes on to the next line.
        {"STO F", {}},
        {"FIX outside", {}},
        {"RCL outside F outside", {}},
        {"HYP F F", {}},
        {"5 STO outside ENTER", {{"5 ENTER", 5}}},
        {"2 SQRT x^2", {{"2 √x", std::sqrt(2.0)}, {"x²", std::sqrt(2.0) * std::sqrt(2.0)}}},
        {"2 LN", {{"2 LN", std::log(2.0)}}},
        // Mode keys.
        {"FIX 2 SCI 4 ENG 3 RAD GRD DEG",
         {{"FIX 2", 0}, {"SCI 4", 0}, {"ENG 3", 0}, {"RAD", 0}, {"GRD", 0}, {"DEG", 0}}},
        {"ENG 1", {}},
        {"4 FIX 2 5 ENTER", {{"FIX 2", 4}, {"45 ENTER", 45}}},
        {"1 HYP SIN", {{"1 HYP SIN", std::sinh(1.0)}}},
        // STO and RCL on the keys and in the menus.
        {"5 STO 3 CLX RCL 3", {{"5 STO 3", 5}, {"CLX", 0}, {"RCL 3", 5}}},
        {"7 sto:2 rcl:2", {{"7 STO 2", 7}, {"RCL 2", 7}}},
        {"paste:2.5 cut", {{"Paste", 2.5}, {"Cut", 0}}},
        {"5 del 6 ENTER esc", {{"5 CLX", 0}, {"6 ENTER", 6}, {"CLR ALL", 0}}},
        // Undo and redo bring back X, the number half keyed included, and
        // erase no line.
        {"3 ENTER 4 + undo redo", {{"3 ENTER", 3}, {"4 +", 7}, {"undo", 4}, {"redo", 7}}},
        {"undo", {}},
        // An error: the line holds the result the display refused.
        {"1 ENTER 0 /", {{"1 ENTER", 1}, {"0 ÷", inf}}},
        {"1 CHS ENTER 0 /", {{"-1 ENTER", -1}, {"0 ÷", -inf}}},
        {"1 EEX 99 ENTER *", {{"1e+99 ENTER", 1e99}, {"×", 1e99 * 1e99}}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Session s;
        s.Words(c.keys);
        ASSERT_EQ(s.trail.Size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(s.trail[i].operation, c.lines[i].operation) << "line " << i;
            // The computed results come from the same library calls, so
            // they compare by bits as the written values do.
            EXPECT_EQ(Bits(s.trail[i].value), Bits(c.lines[i].value))
                << "line " << i << ": " << s.trail[i].value << " vs " << c.lines[i].value;
        }
    }
}

TEST(Trail, NotANumberOfAnErrorIsKept) {
    Session s;
    s.Words("0 ENTER 0 /");
    ASSERT_EQ(s.trail.Size(), 2u);
    EXPECT_TRUE(std::isnan(s.trail.Newest().value));
    EXPECT_EQ(s.calc.RegX, 0) << "the display still replaces X";
    EXPECT_EQ(TrailShownValue(s.trail.Newest().value), "not a number");
}

TEST(Trail, KeepsTheNewestThousandLinesInOrder) {
    Session s;
    for (int i = 1; i <= 1005; ++i) s.Words(std::to_string(i) + " ENTER");
    ASSERT_EQ(s.trail.Size(), Trail::kLineLimit);
    EXPECT_EQ(s.trail[0].operation, "6 ENTER");
    EXPECT_EQ(s.trail.Newest().operation, "1005 ENTER");
    for (size_t i = 1; i < s.trail.Size(); ++i) {
        ASSERT_EQ(s.trail[i].value, s.trail[i - 1].value + 1) << "line " << i;
    }
    EXPECT_EQ(s.trail.AddedCount(), 1005u);
}

TEST(Trail, ValuesRoundTripBitForBit) {
    const double values[] = {
        1.0 / 3,
        1e-300,
        -0.0,
        0.0,
        std::numeric_limits<double>::denorm_min(),
        2.2250738585072e-310,  // a denormal with many digits
        DBL_MAX,
        -DBL_MAX,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        0.1 + 0.2,
        123456789012345680.0,
    };
    Trail trail;
    for (double v : values) {
        const std::string text = ShortestText(v);
        SCOPED_TRACE(text);
        const std::optional<double> back = ReadTrailValue(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(Bits(*back), Bits(v));
        trail.Add({"x", v});
    }
    EXPECT_EQ(ShortestText(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(ShortestText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(ShortestText(std::numeric_limits<double>::quiet_NaN()), "nan");

    // And through the whole text form.
    Trail back;
    ASSERT_TRUE(ReadTrailText(TrailText(trail), back));
    ASSERT_EQ(back.Size(), trail.Size());
    for (size_t i = 0; i < trail.Size(); ++i) EXPECT_EQ(back[i], trail[i]) << "line " << i;
}

TEST(Trail, RecallBringsAValueBackWholeAsOneStep) {
    Session s;
    s.Words("1 ENTER 3 / 2 ENTER");
    const double third = s.trail[1].value;
    s.history.Step(s.calc, [&] { s.calc.RecallTrailValue(third); });
    EXPECT_EQ(Bits(s.calc.RegX), Bits(1.0 / 3));
    EXPECT_EQ(s.calc.RegY, 2) << "the stack lifts as RCL lifts it";
    EXPECT_EQ(s.trail.Newest(), (TrailLine{"recall", 1.0 / 3}));
    s.Word("undo");
    EXPECT_EQ(s.calc.RegX, 2);
}

TEST(Trail, TextFormIsOneLineEachAndRefusesDamage) {
    Trail trail;
    trail.Add({"4 +", 7});
    trail.Add({"a\tb\nc", 1});  // no key makes these; the file keeps one line each
    trail.Add({"Load State \x01\x1b[2J\x7f.rpn", 2});  // a file name as its maker typed it
    EXPECT_EQ(TrailText(trail), "4 +\t7\na b c\t1\nLoad State   [2J .rpn\t2\n");
    Trail again;
    EXPECT_TRUE(ReadTrailText(TrailText(trail), again)) << "every line added reads back";

    Trail read;
    EXPECT_TRUE(ReadTrailText("4 +\t7\nundo\t4", read)) << "the last line break may be missing";
    EXPECT_EQ(read.Size(), 2u);
    EXPECT_TRUE(ReadTrailText("", read));
    EXPECT_EQ(read.Size(), 0u);

    const char* damaged[] = {
        "4 +\n",              // no tab
        "4 +\t7x\n",          // a value with more after it
        "4 +\t\n",            // no value
        "4 +\t7\t8\n",        // two tabs
        "ok\t1\n\n",          // an empty line
        "ok\t1\r\n",          // a carriage return
        "\xff\xfe\t1\n",      // not UTF-8
        "\xed\xa0\x80\t1\n",  // an encoded surrogate
        "big\t1e999\n",       // beyond the doubles
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        read.Add({"old", 1});
        EXPECT_FALSE(ReadTrailText(text, read));
        EXPECT_EQ(read.Size(), 0u) << "a damaged text leaves the trail empty";
    }
    EXPECT_FALSE(ReadTrailText(std::string_view("a\0b\t1\n", 7), read));

    Trail small(3);
    EXPECT_TRUE(ReadTrailText("a\t1\nb\t2\nc\t3\nd\t4\n", small));
    ASSERT_EQ(small.Size(), 3u);
    EXPECT_EQ(small[0].operation, "b") << "the newest lines that fit";
}

struct ShownCase {
    double value;
    const char* shown;
    const char* words;
};

TEST(Trail, ValuesShowInOneFormWhateverTheDisplayMode) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ShownCase cases[] = {
        // Small values keep their digits: FIX 2 would show 0.00477 as 0.00.
        {0.00477, "0.00477", "0.00477"},
        {3e-2, "0.03", "0.03"},
        {0.0394451, "0.0394451", "0.0394451"},
        {0.0001, "0.0001", "0.0001"},
        {0.00001, "1e-5", "1 times ten to the minus 5"},
        {1e-300, "1e-300", "1 times ten to the minus 300"},
        {-1.5e-30, "-1.5e-30", "minus 1.5 times ten to the minus 30"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841e-324",
         "4.94065645841 times ten to the minus 324"},
        // Twelve significant digits at most, trailing zeros dropped.
        {1.0 / 3, "0.333333333333", "0.333333333333"},
        {2.0 / 3, "0.666666666667", "0.666666666667"},
        {0.1 + 0.2, "0.3", "0.3"},
        {0.49999999999999994, "0.5", "0.5"},  // sin 30 in degrees
        {7, "7", "7"},
        // Integer digits grouped in threes, up to twelve of them.
        {123, "123", "123"},
        {1234, "1,234", "1,234"},
        {12345.678901234, "12,345.6789012", "12,345.6789012"},
        {-1234567, "-1,234,567", "minus 1,234,567"},
        {999999999999, "999,999,999,999", "999,999,999,999"},
        {999999999999.5, "1e+12", "1 times ten to the 12"},
        {6.02e23, "6.02e+23", "6.02 times ten to the 23"},
        {9.999999999e99, "9.999999999e+99", "9.999999999 times ten to the 99"},
        // A zero's sign is no news to a person; the tooltip keeps it.
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        // What the display shows as an error.
        {inf, "infinity", "infinity"},
        {-inf, "-infinity", "minus infinity"},
        {nan, "not a number", "not a number"},
        {-nan, "not a number", "not a number"},
        {1e200, "overflow", "overflow"},
        {-1e200, "overflow", "overflow"},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(ShortestText(c.value));
        EXPECT_EQ(TrailShownValue(c.value), c.shown);
        EXPECT_EQ(TrailValueWords(c.value), c.words);
    }
}

TEST(Trail, LinesReadAsTheOperationThenTheShownValue) {
    Session s;
    s.Words("3 ENTER 4 + FIX 2");
    EXPECT_EQ(TrailLineReading(s.trail[1]), "4 plus, 7");
    EXPECT_EQ(TrailLineReading({"3 ÷", 1.0 / 3}), "3 divide, 0.333333333333");
    EXPECT_EQ(TrailLineReading({"-1.5 STO 3", -1.5e-30}),
              "minus 1.5 store 3, minus 1.5 times ten to the minus 30");
    EXPECT_EQ(TrailLineReading({"0 ÷", -std::numeric_limits<double>::infinity()}),
              "0 divide, minus infinity");

    EXPECT_EQ(TrailOperationWords("CLR ALL"), "clear all");
    EXPECT_EQ(TrailOperationWords("CLR"), "clear all");
    EXPECT_EQ(TrailOperationWords("-1.5 STO 3"), "minus 1.5 store 3");
    EXPECT_EQ(TrailOperationWords("HYP SIN⁻¹"), "hyperbolic inverse sine");
    EXPECT_EQ(TrailOperationWords("x⇄y"), "exchange x and y");
    EXPECT_EQ(TrailOperationWords("Reset State"), "Reset State");
    EXPECT_EQ(TrailOperationPlain("3 ÷"), "3 /");
    EXPECT_EQ(TrailOperationPlain("-2 HYP SIN⁻¹"), "-2 HYP ASIN");
    EXPECT_EQ(TrailOperationPlain("CLR ALL"), "CLR ALL");
}

}  // namespace
}  // namespace rpn
