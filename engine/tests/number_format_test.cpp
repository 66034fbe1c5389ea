#include <gtest/gtest.h>

#include <locale.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/display_marks.h"
#include "engine/number_format.h"
#include "engine/pasted_number.h"
#include "engine/trail_presentation.h"
#include "key_press.h"

namespace rpn {
namespace {

using namespace rpn::test;

const NumberPresentation kC;
const NumberPresentation kGerman({DecimalMark::kComma, u'.'});
const NumberPresentation kFrench({DecimalMark::kComma, u'\u202F'});
// A decimal comma without digit groups, as some locales have.
const NumberPresentation kUngrouped({DecimalMark::kComma, 0});

struct LineCase {
    std::u16string_view mode;
    int precision;
    double x;
    std::u16string_view cLine;   // the main line as the C form shows it
    std::u16string_view deLine;  // the same with a German number format
};

// The display's line and the stack lines carry the same point and groups;
// only the characters change, never where they stand.
TEST(NumberPresentation, ShowsTheMainLineAndStackLinesWithTheLocalesMarks) {
    const LineCase cases[] = {
        {u"FIX", 4, 12345, u" 12,345.0000", u" 12.345,0000"},
        {u"FIX", 2, -1234567.5, u"-1,234,567.50", u"-1.234.567,50"},
        {u"FIX", 0, 7, u" 7.", u" 7,"},
        {u"FIX", 4, 0.5, u" 0.5000", u" 0,5000"},
        {u"FIX", 9, 1.5, u" 1.500000000", u" 1,500000000"},
        {u"SCI", 3, 12346, u" 1.235    04", u" 1,235    04"},
        {u"SCI", 6, -0.000123, u"-1.230000-04", u"-1,230000-04"},
        {u"ENG", 2, 12345, u" 12.3     03", u" 12,3     03"},
        // ENG moves the point past the one decimal shown.
        {u"ENG", 1, -0.000123, u"-12 .    -06", u"-12 ,    -06"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(ToUtf8(Text(c.mode)) + " " + std::to_string(c.precision) + " " +
                     std::to_string(c.x));
        Calculator calc = Cleared();
        calc.DisplayMode = Text(c.mode);
        calc.DisplayPrecision = c.precision;
        calc.RegX = c.x;
        calc.UpdateDisplay();
        const Text engineLine = calc.DisplayText;
        const Text line = ReadableMainLine(calc);
        const Text stack = calc.StackLineText(c.x);
        EXPECT_EQ(line, c.cLine);
        EXPECT_EQ(kC.Shown(line), c.cLine);
        EXPECT_EQ(kGerman.Shown(line), c.deLine);
        // A stack line is grouped as the main line is.
        EXPECT_EQ(kGerman.Shown(stack), kGerman.Shown(line));
        // The engine's own text is what it was: the mark is shown, not kept.
        EXPECT_EQ(calc.DisplayText, engineLine);
    }
}

TEST(NumberPresentation, GroupsWithTheLocalesSeparatorOrNone) {
    EXPECT_EQ(kFrench.Shown(u"-1,234,567.50"), u"-1\u202F234\u202F567,50");
    EXPECT_EQ(kFrench.Shown("12,345.5"), "12\u202F345,5");
    EXPECT_EQ(kUngrouped.Shown(u" 12,345.0000"), u" 12345,0000");
    EXPECT_EQ(kGerman.Shown("12,345.5"), "12.345,5");
    // Choosing the point gives the C form back whatever the locale.
    NumberPresentation chosen = kFrench;
    chosen.ChoosePoint(true);
    EXPECT_EQ(chosen.Mark(), DecimalMark::kPoint);
    EXPECT_EQ(chosen.Shown(u"-1,234,567.50"), u"-1,234,567.50");
    EXPECT_EQ(chosen.GroupChar(), u',');
    EXPECT_EQ(kC.LocaleHasComma(), false);
    EXPECT_EQ(chosen.LocaleHasComma(), true);
}

// Errors and the words the display and the trail use have no mark to change.
TEST(NumberPresentation, LeavesErrorsAndWordsAsTheyAre) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kEnter, kZero, kDivide});
    ASSERT_EQ(calc.DisplayText, u"ERROR: Inf");
    EXPECT_EQ(kGerman.Shown(ReadableMainLine(calc)), u"ERROR: Inf");
    calc.RegX = 1e200;
    calc.UpdateDisplay();
    EXPECT_EQ(kGerman.Shown(ReadableMainLine(calc)), u"ERROR: OVR");
    calc.DisplayMode = u"SCI";
    EXPECT_EQ(kGerman.Shown(calc.StackLineText(std::nan(""))), calc.StackLineText(std::nan("")));
    for (const double value : {std::nan(""), -HUGE_VAL, 1e150}) {
        EXPECT_EQ(kGerman.Shown(TrailShownValue(value)), TrailShownValue(value));
    }
}

// A number being keyed is grouped from its end, and shows its mark as soon
// as it is keyed.
TEST(NumberPresentation, ShowsANumberBeingKeyed) {
    Calculator calc = Cleared();
    Press(calc, {kOne, kTwo, kThree, kFour, kPoint});
    EXPECT_EQ(kGerman.Shown(ReadableMainLine(calc)), u" 1.234,");
    Press(calc, {kFive, kChs});
    EXPECT_EQ(kGerman.Shown(ReadableMainLine(calc)), u"-1.234,5");
    EXPECT_EQ(kC.Shown(ReadableMainLine(calc)), u"-1,234.5");
}

TEST(NumberPresentation, ShowsTheTrailsValuesAndKeyedNumbers) {
    struct {
        double value;
        std::string_view de;
    } const values[] = {
        {12345.5, "12.345,5"}, {-1.5e-30, "-1,5e-30"}, {6.02e23, "6,02e+23"}, {0.00477, "0,00477"},
        {-0.0, "0"},           {1234567, "1.234.567"},
    };
    for (const auto& v : values) EXPECT_EQ(kGerman.Shown(TrailShownValue(v.value)), v.de);

    struct {
        std::string_view operation;
        std::string_view de;
    } const operations[] = {
        {"12.5 ENTER", "12,5 ENTER"},
        {"-1.5e-07 +", "-1,5e-07 +"},
        {"1234 STO 3", "1234 STO 3"},
        {"STO 3", "STO 3"},
        {"FIX 2", "FIX 2"},
        // A file name is not a number, even where it starts like one.
        {"Load State 1.5.rpn", "Load State 1.5.rpn"},
        {"1.5.rpn", "1.5.rpn"},
        {"Paste", "Paste"},
        {"", ""},
    };
    for (const auto& o : operations) {
        EXPECT_EQ(kGerman.ShownOperation(o.operation), o.de) << o.operation;
        EXPECT_EQ(kC.ShownOperation(o.operation), o.operation);
    }
}

TEST(NumberPresentation, CopiesTheShortestTextWithTheShownMark) {
    struct {
        double value;
        std::string_view c;
        std::string_view de;
    } const cases[] = {
        {1.0 / 3, "0.3333333333333333", "0,3333333333333333"},
        {1234.5, "1234.5", "1234,5"},
        {-0.0, "-0", "-0"},
        {6.02e-23, "6.02e-23", "6,02e-23"},
        {7, "7", "7"},
        // Read back in a German format "1,234" could be 1234 grouped in the C
        // form; a zero more keeps it one number.
        {1.234, "1.234", "1,2340"},
        {-999.125, "-999.125", "-999,1250"},
        {1.234e-20, "1.234e-20", "1,2340e-20"},
        {HUGE_VAL, "inf", "inf"},
    };
    NumberPresentation chosen = kGerman;
    chosen.ChoosePoint(true);
    for (const auto& c : cases) {
        EXPECT_EQ(kC.CopyText(c.value), c.c);
        EXPECT_EQ(chosen.CopyText(c.value), c.c);
        EXPECT_EQ(kGerman.CopyText(c.value), c.de);
        EXPECT_EQ(kFrench.CopyText(c.value), c.de);
    }
}

// Whatever the form, a copy pasted back where it was copied is the same
// double, bit for bit.
TEST(NumberPresentation, ACopyPastesBackToTheSameDouble) {
    NumberPresentation germanWithPoint = kGerman;
    germanWithPoint.ChoosePoint(true);
    const NumberPresentation forms[] = {kC, kGerman, germanWithPoint, kFrench};
    std::mt19937_64 random(36);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    std::vector<double> values = {1.0 / 3, 1.234,   12.345, 999.999,       100.5, 1e-300,
                                  5e-324,  1.7e308, -0.0,   123456789.125, 0.001};
    for (int i = 0; i < 2000; ++i) {
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) values.push_back(bits);
        values.push_back(spread(random));
        // Three decimals, the texts a grouped reading could take.
        values.push_back(std::round(spread(random)) / 1000);
    }
    for (const NumberPresentation& form : forms) {
        for (const double value : values) {
            const std::string copied = form.CopyText(value);
            const PastedNumber pasted = ReadPastedNumber(Widen(copied), form.Mark());
            ASSERT_EQ(pasted.outcome, PastedNumber::Outcome::kNumber) << copied;
            ASSERT_EQ(std::bit_cast<uint64_t>(pasted.value), std::bit_cast<uint64_t>(value))
                << copied;
        }
    }
}

// Sets LC_ALL for one test and gives back what it was.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        if (const char* saved = std::getenv("LC_ALL")) previous_ = saved;
    }
    ~LocaleEnvironment() {
        if (previous_) {
            setenv("LC_ALL", previous_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    // False when the locale is not installed on this machine.
    static bool Installed(const char* name) {
        const locale_t locale = newlocale(LC_NUMERIC_MASK, name, locale_t{});
        if (locale == locale_t{}) return false;
        freelocale(locale);
        return true;
    }

private:
    std::optional<std::string> previous_;
};

TEST(EnvironmentNumberFormat, ReadsTheMarkAndTheGroupSeparatorTheEnvironmentNames) {
    if (!LocaleEnvironment::Installed("de_DE.UTF-8")) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/test.sh makes it)";
    }
    LocaleEnvironment environment;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    LocaleNumberFormat format = EnvironmentNumberFormat();
    EXPECT_EQ(format.mark, DecimalMark::kComma);
    EXPECT_EQ(format.groupSeparator, u'.');
    EXPECT_EQ(EnvironmentDecimalMark(), DecimalMark::kComma);
    if (LocaleEnvironment::Installed("fr_FR.UTF-8")) {
        setenv("LC_ALL", "fr_FR.UTF-8", 1);
        format = EnvironmentNumberFormat();
        EXPECT_EQ(format.mark, DecimalMark::kComma);
        // A space of some width, never the comma or nothing.
        EXPECT_TRUE(format.groupSeparator == u'\u202F' || format.groupSeparator == u'\u00A0' ||
                    format.groupSeparator == u' ');
    }
    for (const char* pointLocale : {"C", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
        setenv("LC_ALL", pointLocale, 1);
        format = EnvironmentNumberFormat();
        EXPECT_EQ(format.mark, DecimalMark::kPoint) << pointLocale;
        EXPECT_EQ(format.groupSeparator, 0) << pointLocale;
    }
}

}  // namespace
}  // namespace rpn
