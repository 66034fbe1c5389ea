/*
 * Checks the words that name each key and its shifted function. One table pins the exact wording
 * for chosen keys, and two loops over the codes 1 to kKeyCount check that no key lacks a name or
 * shares one.
 */
#include "engine/key_names.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/key_codes.h"
#include "engine/keypad.h"

namespace rpn {
namespace {

using namespace rpn::key;

struct NameCase {
    int code;
    const char* name;
    const char* description;
};

class KeyNameTest : public ::testing::TestWithParam<NameCase> {};

// KeyDescription holds the shifted function behind "shifted: " and is empty, without that prefix,
// when a key has none.
TEST_P(KeyNameTest, PrimaryLegendAndShiftedFunctionInWords) {
    const auto& c = GetParam();
    EXPECT_EQ(KeyName(c.code), c.name);
    EXPECT_EQ(KeyDescription(c.code), c.description);
}

// The last three rows lie outside the range of codes: 0, one past the end and a negative number
// all give empty texts.
INSTANTIATE_TEST_SUITE_P(
    Keypad, KeyNameTest,
    ::testing::Values(NameCase{kExp, "e to the x", "shifted: natural logarithm"},
                      NameCase{kSin, "sine", "shifted: inverse sine"},
                      NameCase{kSeven, "seven", "shifted: fixed display"},
                      NameCase{kChs, "change sign", "shifted: roll up"},
                      NameCase{kEnter, "enter", "shifted: random number"},
                      NameCase{kShift, "F shift", ""},
                      NameCase{kEnterLowerHalf, "enter, lower half", ""},
                      NameCase{kZero, "zero", "shifted: store"},
                      NameCase{kPoint, "point", "shifted: recall"},
                      NameCase{kBackspace, "backspace", "shifted: clear x"},
                      NameCase{kPlus, "plus", "shifted: clear all"}, NameCase{0, "", ""},
                      NameCase{kKeyCount + 1, "", ""}, NameCase{-5, "", ""}));

TEST(KeyNames, EveryKeyHasItsOwnName) {
    std::set<std::string> names;
    for (int code = 1; code <= kKeyCount; ++code) {
        EXPECT_FALSE(KeyName(code).empty()) << code;
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(KeyName(code)).second) << "duplicate: " << KeyName(code);
    }
}

TEST(KeyNames, OnlyTheShiftAndTheLowerHalfOfEnterHaveNoShiftedFunction) {
    for (int code = 1; code <= kKeyCount; ++code) {
        // These two keys must have an empty shifted name and the others must not, so a new key
        // without one fails here.
        const bool none = code == kShift || code == kEnterLowerHalf;
        EXPECT_EQ(ShiftedKeyName(code).empty(), none) << code;
    }
}

}  // namespace
}  // namespace rpn
