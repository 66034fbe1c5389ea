// Texts longer than keys make, from a hand-made state file or profile: the
// state file is refused whole and the profile reads them as missing, so no
// such text ever reaches the calculator.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculator.h"
#include "persistence/keyable_values.h"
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
    EntryTexts stored;
    ModeTexts storedModes;
};

// Sets the fields directly, past the keys, as a hand-made file could. What is not set here keeps
// the value of a fresh calculator.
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
HandMade EntryCase(std::string name, bool decimal, bool expo, EntryTexts stored) {
    return {std::move(name), decimal, expo, std::move(stored), {u"SCI", u"DEG", u""}};
}

// Text(20, u'3') needs its round brackets: in braces it would be a text of two units, 20 and '3'.
// The first case makes an exponent of 100002 digits.
std::vector<HandMade> Cases() {
    return {
        EntryCase("ExponentOfAHundredThousandDigits", false, true,
                  {u" ", u"6", u"", u" ", Text(100000, u'7') + u"12"}),
        EntryCase("IntegerPastTenDigits", true, false, {u" ", u"1234567890123", u"45", u" ", u""}),
        EntryCase("FractionAndExponentSignPastTheLine", true, true,
                  {u"-", u"12", Text(20, u'3'), u"-+-", u"123"}),
        EntryCase("SignFillingTheMantissa", false, false, {Text(14, u'7'), u"1", u"2", u" ", u""}),
        EntryCase("FractionWithoutItsPoint", false, false,
                  {u" ", u"3", Text(300, u'2'), u" ", u""}),
        EntryCase("LettersForDigits", false, false, {u" ", u"12a", u"", u" ", u""}),
        {"LongModeTexts",
         false,
         false,
         {u" ", u"5", u"", u" ", u""},
         {u"FIXED", u"RADIANS", u"HYPERBOLIC"}},
    };
}

// GoogleTest allows only letters, digits and underscores in such names, so the case names are
// written without spaces.
std::string CaseName(const ::testing::TestParamInfo<HandMade>& info) { return info.param.name; }
// GoogleTest finds this by argument-dependent lookup and shows the name; without it a failure
// would print the raw bytes of the struct.
void PrintTo(const HandMade& c, std::ostream* out) { *out << c.name; }

class HandMadeTexts : public ::testing::TestWithParam<HandMade> {};

TEST_P(HandMadeTexts, AreRefusedByAStateFileAndMissingFromTheProfile) {
    const HandMade& c = GetParam();
    const Calculator stored = StateOf(c.decimal, c.expo, c.stored, c.storedModes);

    const std::vector<uint8_t> bytes = EncodeStateFile(stored);
    Calculator calc;
    // Makes the target differ from a fresh calculator, so a refusal that resets the state shows as
    // well as one that fills part of it.
    calc.RegX = 7;
    const std::vector<uint8_t> before = EncodeStateFile(calc);
    const FileResult result = DecodeStateFile(bytes.data(), bytes.size(), calc);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.words, "is not a state file of this calculator");
    // Comparing the encoded bytes covers all the fields of a state file at once.
    EXPECT_EQ(EncodeStateFile(calc), before) << "a refused file changed the state";

    MemoryProfile profile;
    // The same texts now go through the profile, where the reader gives no result to check; what
    // arrived in a fresh calculator has to tell.
    WriteSavedState(stored, profile);
    Calculator read;
    ReadSavedState(read, profile);
    // A null pointer means that every field can be keyed. The name after << is evaluated only when
    // the check fails, so when there is one.
    EXPECT_EQ(FirstUnkeyableField(read), nullptr) << FirstUnkeyableField(read);
    EXPECT_EQ(read.Brightness, 0) << "reading went on past the foreign text";
    // The stored state had EntryMode set, so false here means that it was not taken over.
    EXPECT_FALSE(read.EntryMode) << "reading went on past the foreign text";
}

INSTANTIATE_TEST_SUITE_P(Each, HandMadeTexts, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace rpn
