/*
 * Checks the text layer that turns doubles into decimal text and back, and UTF-16 text into UTF-8
 * and back. Parsing is tested on its own first, then the two formatters, and then FormatWhole's
 * output is fed to ParseDecimal to show that no bit is lost. One test changes the numeric locale
 * of the whole process and must put it back, since tests run later in the same process would see
 * it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/number_text.h"

namespace rpn {
namespace {

struct ParseCase {
    const char* text;
    double value;
};

TEST(ParseDecimal, TakesTheLongestDecimalPrefix) {
    // Parsing stops at the first character that cannot extend a number and never reports failure:
    // no number at all gives 0. An exponent without digits is dropped, so "1e+" is 1, and "0x10"
    // is 0 because the prefix ends before the x.
    for (const auto& c :
         {ParseCase{"  -1.5e3xyz", -1500}, ParseCase{"abc", 0}, ParseCase{"12abc", 12},
          ParseCase{"3.333333e-01", 0.3333333}, ParseCase{"\t\n+7", 7}, ParseCase{".5", 0.5},
          ParseCase{"5.", 5}, ParseCase{"1e", 1}, ParseCase{"1e+", 1}, ParseCase{"2E-3", 0.002},
          ParseCase{".", 0}, ParseCase{"-", 0}, ParseCase{"", 0}, ParseCase{"inf", 0},
          ParseCase{"nan", 0}, ParseCase{"0x10", 0}, ParseCase{" 1.234568e+003", 1234.568},
          ParseCase{"1e-400", 0}, ParseCase{"1,5", 1}}) {
        EXPECT_EQ(ParseDecimal(std::string_view(c.text)), c.value) << c.text;
    }
    // Overflow gives a signed infinity here, whereas ReadPastedNumber clamps to DBL_MAX.
    EXPECT_TRUE(std::isinf(ParseDecimal(std::string_view("1e999"))));
    EXPECT_EQ(ParseDecimal(std::string_view("-1e999")), -HUGE_VAL);
}

TEST(ParseDecimal, WideTextWithForeignCharacters) {
    EXPECT_EQ(ParseDecimal(u"  42\u00e9"), 42);
    EXPECT_EQ(ParseDecimal(u"\u0660\u0661"), 0);  // Arabic-Indic digits are not decimal digits here
    // The literal is split so that \0 and 2 do not join into one octal escape, and the length 3
    // keeps the NUL inside the text. The NUL ends the number, so the result is 4 and not 42.
    EXPECT_EQ(ParseDecimal(Text(u"4\0"
                                "2",
                                3)),
              4);
}

TEST(FormatE6, SevenSignificantDigits) {
    EXPECT_EQ(FormatE6(1234.5678), "1.234568e+03");
    EXPECT_EQ(FormatE6(1.0 / 3.0), "3.333333e-01");
    EXPECT_EQ(FormatE6(-0.0), "-0.000000e+00");
    EXPECT_EQ(FormatE6(1e100), "1.000000e+100");
    EXPECT_EQ(FormatE6(HUGE_VAL), "inf");
}

TEST(FormatWhole, ReadsBackBitForBitInTheSameNotation) {
    struct Case {
        double value;
        const char* text;
    };
    // At least six decimals are written, and more only where the value needs them: 0.1 stays
    // "1.000000e-01", while a third takes fifteen decimals.
    for (const Case& c :
         {Case{1234567.891, "1.234567891e+06"}, Case{1.0 / 3.0, "3.333333333333333e-01"},
          Case{0.1, "1.000000e-01"}, Case{-2.5e-300, "-2.500000e-300"}, Case{-0.0, "-0.000000e+00"},
          Case{1.7976931348623157e308, "1.7976931348623157e+308"}, Case{HUGE_VAL, "inf"}}) {
        EXPECT_EQ(FormatWhole(c.value), c.text);
    }
    // Neighbours that seven digits cannot tell apart, denormals and the ends
    // of the range.
    const double values[] = {0.1 + 0.2,
                             std::nextafter(1.0, 2.0),
                             std::nextafter(1.0, 0.0),
                             5e-324,
                             2.2250738585072014e-308,
                             2.225073858507201e-308,
                             9007199254740993.0,
                             123456789012345678.0,
                             6.02214076e23,
                             -1.0 / 7.0,
                             std::ldexp(1.0, -1074),
                             std::ldexp(1.0, 1023)};
    for (double value : values) {
        const std::string text = FormatWhole(value);
        // Bits are compared because == is looser: it takes 0.0 and -0.0 as equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(ParseDecimal(std::string_view(text))),
                  std::bit_cast<uint64_t>(value))
            << text;
        EXPECT_NE(text.find('e'), std::string::npos) << text;
    }
}

TEST(NumberText, IgnoresTheProcessLocale) {
    // A desktop session may run with a comma as decimal separator.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(FormatE6(1.5), "1.500000e+00");
    EXPECT_EQ(FormatWhole(1.25e-7 + 1e-22), "1.250000000000001e-07");
    EXPECT_EQ(ParseDecimal(std::string_view("1.5")), 1.5);
    // The checks above are EXPECT and not ASSERT, so a failing one still lets this restore run.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Utf8, RoundTripsAndReplacesBrokenUnits) {
    const Text text = u"x\u21c4y \U0001F600";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    // A lone surrogate has no UTF-8 form and becomes U+FFFD, whose bytes are EF BF BD.
    EXPECT_EQ(ToUtf8(Text(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // Each bad byte gets its own replacement: two for the overlong C0 80, and two for a three-byte
    // sequence cut after its second byte.
    EXPECT_EQ(FromUtf8("\xC0\x80"), Text(u"\uFFFD\uFFFD"));
    EXPECT_EQ(FromUtf8("\xE2\x82"), Text(u"\uFFFD\uFFFD"));
}

}  // namespace
}  // namespace rpn
