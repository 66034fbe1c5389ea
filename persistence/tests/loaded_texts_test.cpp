// Texts longer than keys make, from a hand-made state file or profile: they
// load showing the line and value the whole texts show, and are kept, and so
// saved, only as far as keys make them.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculator.h"
#include "persistence/memory_profile.h"
#include "persistence/saved_state.h"
#include "persistence/state_file.h"

namespace rpn {
namespace {

struct EntryTexts {
    Text integerSign, integer, fraction, exponentSign, exponent;
};

struct ModeTexts {
    Text display, angle, super;
};

struct HandMade {
    std::string name;
    bool decimal, expo;
    EntryTexts stored, kept;
    ModeTexts storedModes, keptModes;
};

Calculator StateOf(bool decimal, bool expo, const EntryTexts& texts, const ModeTexts& modes) {
    Calculator calc;
    calc.EntryMode = true;
    calc.DecimalMode = decimal;
    calc.ExpoMode = expo;
    calc.IntegerSign = texts.integerSign;
    calc.Integer = texts.integer;
    calc.Fraction = texts.fraction;
    calc.ExponentSign = texts.exponentSign;
    calc.Exponent = texts.exponent;
    calc.DecimalLocation = 4;
    calc.DisplayMode = modes.display;
    calc.AngleMode = modes.angle;
    calc.SuperMode = modes.super;
    return calc;
}

// Entry texts past what keys make, beside the modes the keys set.
HandMade EntryCase(std::string name, bool decimal, bool expo, EntryTexts stored, EntryTexts kept) {
    const ModeTexts keyed = {u"SCI", u"DEG", u""};
    return {std::move(name), decimal, expo, std::move(stored), std::move(kept), keyed, keyed};
}

std::vector<HandMade> Cases() {
    const Text many7(100000, u'7');
    const EntryTexts five = {u" ", u"5", u"", u" ", u""};
    return {
        EntryCase("ExponentOfAHundredThousandDigits", false, true,
                  {u" ", u"6", u"", u" ", many7 + u"12"}, {u" ", u"6", u"", u" ", u"12"}),
        EntryCase("IntegerPastTenDigits", true, false, {u" ", u"1234567890123", u"45", u" ", u""},
                  {u" ", u"1234567890", u"", u" ", u""}),
        EntryCase("FractionAndExponentSignPastTheLine", true, true,
                  {u"-", u"12", Text(20, u'3'), u"-+-", u"123"},
                  {u"-", u"12", u"33333333", u"-", u"23"}),
        EntryCase("SignFillingTheMantissa", false, false, {Text(14, u'7'), u"1", u"2", u" ", u""},
                  {Text(11, u'7'), u"", u"", u" ", u""}),
        EntryCase("FractionWithoutItsPoint", false, false, {u" ", u"3", Text(300, u'2'), u" ", u""},
                  {u" ", u"3", Text(9, u'2'), u" ", u""}),
        {"LongModeTexts",
         false,
         false,
         five,
         five,
         {u"FIXED", u"RADIANS", u"HYPERBOLIC"},
         {u"FIXE", u"RADI", u"HYPE"}},
    };
}

std::string CaseName(const ::testing::TestParamInfo<HandMade>& info) { return info.param.name; }
void PrintTo(const HandMade& c, std::ostream* out) { *out << c.name; }

Calculator ThroughStateFile(const Calculator& stored) {
    const std::vector<uint8_t> bytes = EncodeStateFile(stored);
    Calculator loaded;
    EXPECT_TRUE(DecodeStateFile(bytes.data(), bytes.size(), loaded));
    loaded.UpdateDisplay();
    return loaded;
}

Calculator ThroughProfile(const Calculator& stored) {
    MemoryProfile profile;
    WriteSavedState(stored, profile);
    Calculator loaded;
    ReadSavedState(loaded, profile);
    return loaded;
}

class HandMadeTexts : public ::testing::TestWithParam<HandMade> {};

TEST_P(HandMadeTexts, ShowAsWholeAndAreKeptAsKeysMakeThem) {
    const HandMade& c = GetParam();
    const Calculator stored = StateOf(c.decimal, c.expo, c.stored, c.storedModes);
    Calculator whole = stored;
    whole.UpdateDisplay();
    const Calculator kept = StateOf(c.decimal, c.expo, c.kept, c.keptModes);

    const std::pair<const char*, std::function<Calculator(const Calculator&)>> readers[] = {
        {"state file", ThroughStateFile}, {"profile", ThroughProfile}};
    for (const auto& [reader, read] : readers) {
        const Calculator loaded = read(stored);
        EXPECT_EQ(ToUtf8(loaded.DisplayText), ToUtf8(whole.DisplayText)) << reader;
        EXPECT_EQ(loaded.CopyText(), whole.CopyText()) << reader;
        EXPECT_TRUE(loaded.ModeTag() == whole.ModeTag()) << reader;
        EXPECT_EQ(loaded.ToRadians(100), whole.ToRadians(100)) << reader;
        EXPECT_EQ(EncodeStateFile(loaded), EncodeStateFile(kept)) << reader;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, HandMadeTexts, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace rpn
