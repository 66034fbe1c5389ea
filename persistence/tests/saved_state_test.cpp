/*
 * Checks that a calculator written to a profile and read back comes out the same, and that a
 * damaged or partial profile brings back only what it should. The usual path is to build a state,
 * write it with ProfileOf, change an entry where the test calls for it, read the profile into a
 * second Calculator and compare the two. Reading follows the fixed order listed in ReadOrder and
 * stops at the first value it cannot accept, SuperMode excepted, so that order decides which
 * fields survive. Where a read runs to its end, the expected state goes through Displayed, because
 * the read then rebuilds the display. The tests share no state: each builds its own profile and
 * calculators.
 */
#include "persistence/saved_state.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/key_codes.h"
#include "engine/number_text.h"
#include "persistence/memory_profile.h"
#include "persistence/tests/stored_fields.h"

namespace rpn {
namespace {

// The display text expected when a read ends before Brightness comes back, whatever text the
// calculator held beforehand.
constexpr char16_t kResetText[] = u" 0000000 00";

MemoryProfile ProfileOf(const Calculator& calc) {
    MemoryProfile profile;
    WriteSavedState(calc, profile);
    return profile;
}

// An absent entry and an integer entry both give "(none)", so a comparison with the expected text
// fails cleanly instead of std::get throwing.
Text StoredText(const MemoryProfile& profile, const std::string& name) {
    const auto value = profile.Find(kProfileSection, name);
    return value && std::holds_alternative<Text>(*value) ? std::get<Text>(*value) : u"(none)";
}

// What the read state shows when every value came back: the same fields as a
// state built directly, and the display text that state gives.
Calculator Displayed(Calculator calc) {
    // The rebuild can change fields as well as text, such as X beyond the display's range, so an
    // expected state has to go through it too. calc is a copy, so the caller's state stays as it
    // was.
    calc.UpdateDisplay();
    return calc;
}

TEST(SavedState, FirstRunGivesTheResetStateAndKeepsLastX) {
    // Reading into a state full of unusual values shows that the read itself resets the
    // calculator; a fresh one would pass even if nothing were reset.
    Calculator calc = test::UnusualState();
    calc.DisplayText = u"junk";
    const double lastX = calc.RegLstX;
    MemoryProfile empty;
    ReadSavedState(calc, empty);

    Calculator reset;
    reset.ResetState();
    // LAST X is the one stored field the read does not reset, so the expected state takes it over
    // from before the read.
    reset.RegLstX = lastX;
    test::ExpectSameStoredFields(reset, calc);
    EXPECT_TRUE(calc.DisplayText == kResetText);
    EXPECT_EQ(calc.Brightness, 0);
    EXPECT_FALSE(calc.bAudibleClicks);
}

TEST(SavedState, WritesEveryValueInItsStoredForm) {
    Calculator calc = test::UnusualState();
    calc.Fraction.clear();
    calc.Exponent.clear();
    calc.SuperMode.clear();
    const MemoryProfile profile = ProfileOf(calc);

    // One entry for each step of ReadOrder: 5 up to DisplayMode, 10 for RegS0 to RegS9, 4 for T,
    // Z, Y and X, 5 signs and digit strings, 6 entry flags, then bAudibleClicks, RegLstX and
    // Brightness. A newly stored field changes this count and needs a step there.
    EXPECT_EQ(profile.Size(), 33u);
    // Numbers in the "%.6e" notation, with more digits only where seven lose some.
    EXPECT_TRUE(StoredText(profile, "RegX") == u"3.333333333333333e-01");
    // Seven digits would give 3.141593, a different number, so sixteen are written. The value in
    // RegY, -2.5e-300, survives seven digits and keeps the short form.
    EXPECT_TRUE(StoredText(profile, "RegLstX") == u"3.141592653589793e+00");
    EXPECT_TRUE(StoredText(profile, "RegY") == u"-2.500000e-300");
    // The minus sign has to be checked in the text, because -0.0 == 0.0 would hide its loss.
    EXPECT_TRUE(StoredText(profile, "RegT") == u"-0.000000e+00");
    EXPECT_TRUE(StoredText(profile, "AngleMode") == u"GRD");
    EXPECT_TRUE(StoredText(profile, "IntegerSign") == u"-");
    EXPECT_TRUE(StoredText(profile, "Integer") == u"42");
    // The strings that may be empty are kept as one blank.
    EXPECT_TRUE(StoredText(profile, "Fraction") == u" ");
    EXPECT_TRUE(StoredText(profile, "Exponent") == u" ");
    EXPECT_TRUE(StoredText(profile, "SuperMode") == u" ");
    // Comparing with a Value holding an int32_t checks the kind of entry as well as the number.
    // Flags are stored as integers too, 0 for false and 1 for true.
    EXPECT_EQ(profile.Find(kProfileSection, "Brightness"), MemoryProfile::Value(int32_t{-4}));
    EXPECT_EQ(profile.Find(kProfileSection, "AutoLift"), MemoryProfile::Value(int32_t{0}));
    EXPECT_EQ(profile.Find(kProfileSection, "HelpMode"), MemoryProfile::Value(int32_t{1}));
    EXPECT_EQ(profile.Find(kProfileSection, "DecimalLocation"), MemoryProfile::Value(int32_t{5}));
}

TEST(SavedState, RoundTripKeepsEveryNumberWholeAndEverythingElse) {
    const Calculator saved = test::UnusualState();
    MemoryProfile profile = ProfileOf(saved);
    Calculator restored;
    ReadSavedState(restored, profile);

    // A full profile includes Brightness, so the read rebuilds the display; the saved state must
    // be rebuilt the same way before the two can be compared.
    const Calculator expected = Displayed(saved);
    test::ExpectSameStoredFields(expected, restored);
    EXPECT_TRUE(restored.DisplayText == expected.DisplayText);
}

// In seven digits 1234567.891 would become 1.234568e+06 and come back as 1234568. The other values
// need up to 17 digits, as 0.1 + 0.2 does, or sit at the largest and smallest magnitudes a double
// can hold.
TEST(SavedState, NumbersSevenDigitsCannotHoldComeBackBitForBit) {
    // X beyond the display's range is replaced when the display is rebuilt,
    // so the far ends of the range go through Y and a register.
    for (double value : {1234567.891, 1234567.89, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0 * 1e-200,
                         std::nextafter(6.0, 7.0), 1.7976931348623157e308, 5e-324}) {
        Calculator saved;
        saved.RegY = value;
        saved.RegS[3] = -value;
        MemoryProfile profile = ProfileOf(saved);
        Calculator restored;
        ReadSavedState(restored, profile);
        // Comparing bit patterns makes a difference of a single unit in the last place fail.
        EXPECT_EQ(std::bit_cast<uint64_t>(restored.RegY), std::bit_cast<uint64_t>(value))
            << ToUtf8(StoredText(profile, "RegY"));
        EXPECT_EQ(std::bit_cast<uint64_t>(restored.RegS[3]), std::bit_cast<uint64_t>(-value));
    }
}

// 0 / 0 leaves a not-a-number with its sign bit set; an overflow an infinity.
// Each is written as a word and read back as what it was.
TEST(SavedState, InfinitiesAndNotANumberSurviveInWords) {
    struct Case {
        double value;
        const char16_t* stored;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case c :
         {Case{nan, u"nan"}, Case{-nan, u"nan"}, Case{inf, u"inf"}, Case{-inf, u"-inf"}}) {
        Calculator saved;
        saved.RegY = c.value;
        saved.RegS[9] = c.value;
        saved.RegLstX = c.value;
        MemoryProfile profile = ProfileOf(saved);
        EXPECT_EQ(ToUtf8(StoredText(profile, "RegY")), ToUtf8(c.stored));
        EXPECT_EQ(ToUtf8(StoredText(profile, "RegS9")), ToUtf8(c.stored));
        Calculator restored;
        ReadSavedState(restored, profile);
        // RegLstX is read after the other two, so a match there also shows that neither of them
        // stopped the read.
        for (const double read : {restored.RegY, restored.RegS[9], restored.RegLstX}) {
            // A not-a-number is unequal even to itself, so EXPECT_EQ cannot be used for it. Its
            // sign is not checked, since nan and -nan are both stored as "nan".
            if (std::isnan(c.value)) {
                EXPECT_TRUE(std::isnan(read)) << ToUtf8(c.stored);
            } else {
                EXPECT_EQ(read, c.value) << ToUtf8(c.stored);
            }
        }
        EXPECT_EQ(restored.Brightness, saved.Brightness) << "reading stopped early";
    }
}

TEST(SavedState, HalfKeyedNumberGoesOnAfterTheRestart) {
    Calculator before;
    for (int code : {key::kOne, key::kTwo, key::kPoint}) before.PressKey(code);
    ASSERT_TRUE(before.EntryMode && before.DecimalMode);
    MemoryProfile profile = ProfileOf(before);
    // The point is keyed but no digit follows it yet, so Fraction is empty. It is stored as a
    // blank because an empty string would count as missing and end the read before Integer, which
    // comes later.
    EXPECT_TRUE(StoredText(profile, "Fraction") == u" ");

    Calculator after;
    ReadSavedState(after, profile);
    EXPECT_TRUE(after.Integer == u"12");
    EXPECT_TRUE(after.Fraction.empty());
    EXPECT_TRUE(after.Exponent.empty());
    EXPECT_TRUE(after.DisplayText == before.DisplayText);
    EXPECT_EQ(after.DecimalLocation, before.DecimalLocation);

    // The 5 must land behind the restored point: 12. becomes 12.5. This works only if the digits,
    // EntryMode and DecimalMode all came back.
    after.PressKey(key::kFive);
    after.PressKey(key::kEnter);
    EXPECT_EQ(after.RegX, 12.5);
}

TEST(SavedState, PendingShiftAndPrefixSurvive) {
    Calculator before;
    before.PressKey(key::kShift);
    before.PressKey(key::kZero);  // F 0: the STO prefix
    ASSERT_TRUE(before.SuperMode == u"STO");
    // The second shift leaves FunctionMode on while the STO prefix is still waiting, so both are
    // pending when the state is saved.
    before.PressKey(key::kShift);
    ASSERT_TRUE(before.FunctionMode);
    MemoryProfile profile = ProfileOf(before);

    Calculator after;
    ReadSavedState(after, profile);
    EXPECT_TRUE(after.FunctionMode);
    EXPECT_TRUE(after.SuperMode == before.SuperMode);
}

// Reading stops at the first missing value: every value before it is
// restored, none after it, and the display text is rebuilt only when
// Brightness came back. A value is missing when absent, when an empty string,
// or when an integer equal to its sentinel.
struct MissingValue {
    // Both the profile key and the name of a step in ReadOrder. The two must match exactly, or the
    // test never finds the place where reading should stop.
    std::string name;
    std::variant<std::monostate, Text, int32_t> stored;  // monostate: absent
};

// Test names within one instantiation must be unique, so the kind of gap is added: AngleMode gives
// AngleModeAbsent and AngleModeEmpty. Two cases with the same field and the same kind would clash.
std::string PrintName(const ::testing::TestParamInfo<MissingValue>& info) {
    const char* how = std::holds_alternative<std::monostate>(info.param.stored) ? "Absent"
                      : std::holds_alternative<Text>(info.param.stored)         ? "Empty"
                                                                                : "Sentinel";
    return info.param.name + how;
}

// Several foreign values share a field and a kind, so the case index tells them apart: the three
// for AngleMode become AngleMode0, AngleMode1 and AngleMode2.
std::string PrintForeign(const ::testing::TestParamInfo<MissingValue>& info) {
    return info.param.name + std::to_string(info.index);
}

// The read order, and how to tell whether each field came back from a state in
// which every field differs from its reset value.
struct ReadStep {
    std::string name;
    std::function<bool(const Calculator&, const Calculator&)> restored;
};

// The steps must stand in the order in which ReadSavedState reads, because StopsReadingThere
// expects each step before the missing name to match and each one from it on to differ.
std::vector<ReadStep> ReadOrder() {
    std::vector<ReadStep> steps;
    // The generic parameter lets one helper take pointers to text, integer, flag and
    // floating-point members alike. The pointer is captured by value, since the stored function
    // outlives this call.
    const auto add = [&](std::string name, auto member) {
        steps.push_back(
            {std::move(name), [member](const Calculator& read, const Calculator& saved) {
                 return read.*member == saved.*member;
             }});
    };
    add("AngleMode", &Calculator::AngleMode);
    add("SuperMode", &Calculator::SuperMode);
    add("DisplayPrecision", &Calculator::DisplayPrecision);
    add("DecimalLocation", &Calculator::DecimalLocation);
    add("DisplayMode", &Calculator::DisplayMode);
    // A single array element has no member pointer, so the registers get their own lambda, with i
    // captured by value to fix the index for each step.
    for (size_t i = 0; i < 10; ++i) {
        steps.push_back(
            {"RegS" + std::to_string(i), [i](const Calculator& read, const Calculator& saved) {
                 return read.RegS[i] == saved.RegS[i];
             }});
    }
    add("RegT", &Calculator::RegT);
    add("RegZ", &Calculator::RegZ);
    add("RegY", &Calculator::RegY);
    add("RegX", &Calculator::RegX);
    add("ExponentSign", &Calculator::ExponentSign);
    add("IntegerSign", &Calculator::IntegerSign);
    add("Exponent", &Calculator::Exponent);
    add("Fraction", &Calculator::Fraction);
    add("Integer", &Calculator::Integer);
    add("AutoLift", &Calculator::AutoLift);
    add("HelpMode", &Calculator::HelpMode);
    add("FunctionMode", &Calculator::FunctionMode);
    add("EntryMode", &Calculator::EntryMode);
    add("ExpoMode", &Calculator::ExpoMode);
    add("DecimalMode", &Calculator::DecimalMode);
    add("bAudibleClicks", &Calculator::bAudibleClicks);
    add("RegLstX", &Calculator::RegLstX);
    add("Brightness", &Calculator::Brightness);
    return steps;
}

// Values the profile keeps exactly, each different from its reset value.
Calculator ExactlyStorableState() {
    Calculator calc = test::UnusualState();
    calc.RegX = 0.25;
    calc.RegY = -3.5;
    calc.RegZ = 1.0e10;
    calc.RegT = 7.0;
    // Gives 0.5 to 9.5: exact in binary, none equal to zero and no two alike, so a register
    // restored into the wrong place shows up.
    for (size_t i = 0; i < calc.RegS.size(); ++i) calc.RegS[i] = static_cast<double>(i) + 0.5;
    calc.RegLstX = 2.0;
    return calc;
}

// Adds nothing to the base class; it gives two separate lists of cases, EachPlace and Foreign, the
// same test body.
class SavedStateMissingValue : public ::testing::TestWithParam<MissingValue> {};

TEST_P(SavedStateMissingValue, StopsReadingThere) {
    const MissingValue& missing = GetParam();
    const Calculator saved = ExactlyStorableState();
    MemoryProfile profile = ProfileOf(saved);
    // The profile is written in full first and then changed in one entry, so only that entry can
    // stop the read. An empty Text is still written as an entry; only monostate erases it.
    if (const auto* text = std::get_if<Text>(&missing.stored)) {
        profile.WriteProfileString(kProfileSection, missing.name, *text);
    } else if (const auto* number = std::get_if<int32_t>(&missing.stored)) {
        profile.WriteProfileInt(kProfileSection, missing.name, *number);
    } else {
        profile.Erase(kProfileSection, missing.name);
    }

    Calculator read;
    read.RegLstX = -1.0;  // LAST X is not reset: a missing RegLstX keeps it
    read.DisplayText = u"junk";
    ReadSavedState(read, profile);

    bool beforeMissing = true;
    for (const ReadStep& step : ReadOrder()) {
        // The switch comes before the check, so the missing field itself is expected not to match.
        // With RegS9 missing, RegS0 to RegS8 must match, while RegS9, RegT and all later steps
        // must not.
        if (step.name == missing.name) beforeMissing = false;
        EXPECT_EQ(step.restored(read, saved), beforeMissing) << step.name;
    }
    // RegLstX is read just before Brightness, so only a missing Brightness lets the saved 2.0
    // through. An earlier stop leaves the -1.0 set above.
    EXPECT_EQ(read.RegLstX, missing.name == "Brightness" ? 2.0 : -1.0) << "LAST X";
    // Brightness is last in the order, so it keeps its reset value wherever the read stops.
    EXPECT_EQ(read.Brightness, 0);
    EXPECT_TRUE(read.DisplayText == kResetText) << "display rebuilt after a missing value";
}

// The integers here are the sentinels: -1 for DisplayPrecision and DecimalLocation, -2 for flags,
// -5 for Brightness. SuperMode has no case, because reading goes on when it is absent.
INSTANTIATE_TEST_SUITE_P(
    EachPlace, SavedStateMissingValue,
    ::testing::Values(MissingValue{"AngleMode", {}}, MissingValue{"AngleMode", Text()},
                      MissingValue{"DisplayPrecision", {}}, MissingValue{"DisplayPrecision", -1},
                      MissingValue{"DecimalLocation", -1}, MissingValue{"DisplayMode", Text()},
                      MissingValue{"RegS0", {}}, MissingValue{"RegS9", Text()},
                      MissingValue{"RegX", {}}, MissingValue{"ExponentSign", Text()},
                      MissingValue{"IntegerSign", {}}, MissingValue{"Exponent", Text()},
                      MissingValue{"Integer", {}}, MissingValue{"AutoLift", -2},
                      MissingValue{"EntryMode", {}}, MissingValue{"bAudibleClicks", -2},
                      MissingValue{"RegLstX", {}}, MissingValue{"Brightness", {}},
                      MissingValue{"Brightness", -5}),
    PrintName);

TEST(SavedState, AbsentSuperModeIsEmptyAndReadingGoesOn) {
    const Calculator saved = ExactlyStorableState();
    MemoryProfile profile = ProfileOf(saved);
    profile.Erase(kProfileSection, "SuperMode");
    Calculator read;
    ReadSavedState(read, profile);

    // Apart from the cleared prefix the whole saved state is expected, including the fields read
    // after SuperMode, which shows that the read did not stop there.
    Calculator expected = saved;
    expected.SuperMode.clear();
    test::ExpectSameStoredFields(Displayed(expected), read);
    EXPECT_TRUE(read.DisplayText == Displayed(expected).DisplayText);
}

TEST(SavedState, FlagsAreReadAsWritten) {
    MemoryProfile profile = ProfileOf(Calculator());
    // Each number is the opposite of the flag's reset value, so an entry that was skipped or a
    // read that stopped early would fail the checks.
    profile.WriteProfileInt(kProfileSection, "bAudibleClicks", 1);
    profile.WriteProfileInt(kProfileSection, "HelpMode", 1);
    profile.WriteProfileInt(kProfileSection, "AutoLift", 0);
    Calculator read;
    ReadSavedState(read, profile);
    EXPECT_TRUE(read.bAudibleClicks);
    EXPECT_TRUE(read.HelpMode);
    EXPECT_FALSE(read.AutoLift);
}

TEST(SavedState, NumbersAreReadByTheDecimalRule) {
    struct Case {
        const char16_t* stored;
        double value;
    };
    // Leading blanks are skipped, the longest decimal prefix counts and the rest is ignored, so "
    // -2.5e-1xyz" gives -0.25. Text without such a prefix gives 0 and does not count as missing.
    // 1e999 is too large for a double and becomes infinity. The word inf is taken in either case
    // and with a sign, but only when nothing follows it.
    const Case cases[] = {
        {u"1.234568e+003", 1234.568},
        {u"  -2.5e-1xyz", -0.25},
        {u"abc", 0.0},
        {u"7", 7.0},
        {u" ", 0.0},
        {u"1e999", HUGE_VAL},
        {u"-inf", -HUGE_VAL},
        {u" INF", HUGE_VAL},
        {u"+inf", HUGE_VAL},
        {u"infinity", 0.0},  // not one of the words: no decimal prefix
        {u"-infx", 0.0},
    };
    for (const Case& c : cases) {
        MemoryProfile profile = ProfileOf(Calculator());
        profile.WriteProfileString(kProfileSection, "RegY", c.stored);
        Calculator read;
        ReadSavedState(read, profile);
        EXPECT_EQ(read.RegY, c.value) << ToUtf8(c.stored);
        EXPECT_TRUE(read.AngleMode == u"DEG") << "reading went on past RegY";
    }
}

TEST(SavedState, NotANumberIsReadInEveryFormWritten) {
    // The write gives plain "nan" for either sign, yet the read also takes a sign, a leading blank
    // and capitals.
    for (const char16_t* stored : {u"nan", u"-nan", u"NaN", u" -nan", u"+nan"}) {
        MemoryProfile profile = ProfileOf(Calculator());
        profile.WriteProfileString(kProfileSection, "RegT", stored);
        Calculator read;
        ReadSavedState(read, profile);
        EXPECT_TRUE(std::isnan(read.RegT)) << ToUtf8(stored);
    }
}

// A value that keys and menus cannot make is read as missing: the values
// before it come back, it and the ones after it keep their reset values.
INSTANTIATE_TEST_SUITE_P(
    Foreign, SavedStateMissingValue,
    ::testing::Values(
        MissingValue{"AngleMode", Text(u"calc")}, MissingValue{"AngleMode", Text(u"\"0\",\"")},
        MissingValue{"AngleMode", Text(u"deg")}, MissingValue{"DisplayPrecision", 10},
        MissingValue{"DisplayPrecision", -2}, MissingValue{"DecimalLocation", 13},
        MissingValue{"DecimalLocation", -7}, MissingValue{"DisplayMode", Text(u"FOO")},
        MissingValue{"DisplayMode", Text(u"ENGX")}, MissingValue{"ExponentSign", Text(u"+")},
        MissingValue{"IntegerSign", Text(u"--")}, MissingValue{"Exponent", Text(u"123")},
        MissingValue{"Exponent", Text(u"0x")}, MissingValue{"Fraction", Text(u"12345678901")},
        MissingValue{"Integer", Text(u"-42")},
        // ten digits beside the stored fraction digit: eleven in all
        MissingValue{"Integer", Text(u"1234567890")}, MissingValue{"AutoLift", 2},
        MissingValue{"HelpMode", -7}, MissingValue{"bAudibleClicks", 65536},
        MissingValue{"Brightness", 5}, MissingValue{"Brightness", 707403822}),
    PrintForeign);

TEST(SavedState, EngWithAPrecisionBelowTwoKeepsScientific) {
    Calculator saved = ExactlyStorableState();
    ASSERT_TRUE(saved.DisplayMode == u"ENG");
    // ENG needs a precision of at least 2. The precision is read before the mode, so it is already
    // known when ENG is judged: the 1 is kept, ENG counts as missing, the mode stays at its reset
    // value SCI, and X stays 0 instead of the saved 0.25.
    saved.DisplayPrecision = 1;
    MemoryProfile profile = ProfileOf(saved);
    Calculator read;
    ReadSavedState(read, profile);
    EXPECT_TRUE(read.DisplayMode == u"SCI");
    EXPECT_EQ(read.DisplayPrecision, 1);
    EXPECT_EQ(read.RegX, 0.0) << "reading went on past DisplayMode";
}

TEST(SavedState, APrefixKeysCannotArmReadsAsNoneAndReadingGoesOn) {
    // The match is exact: "sto" fails by its case and "FIX " by its trailing blank. \xD800 is half
    // of a surrogate pair and no character by itself.
    for (const char16_t* stored : {u"PQR", u"sto", u"\xD800", u"FIX "}) {
        Calculator saved = ExactlyStorableState();
        saved.SuperMode = stored;
        MemoryProfile profile = ProfileOf(saved);
        Calculator read;
        ReadSavedState(read, profile);

        Calculator expected = saved;
        // Unlike a foreign AngleMode or DisplayMode, an unknown prefix costs only itself; the
        // fields read after it must still equal the saved ones.
        expected.SuperMode.clear();
        test::ExpectSameStoredFields(Displayed(expected), read);
    }
}

}  // namespace
}  // namespace rpn
