#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "cli/terminal/program_prompt.h"

namespace rpn::cli {
namespace {

using Outcome = ProgramPrompt::Outcome;

// Feeds `keys` and returns the outcome of the last one.
Outcome Type(ProgramPrompt& prompt, const std::basic_string<int>& keys) {
    Outcome last = Outcome::kEditing;
    for (int key : keys) last = prompt.Key(key);
    return last;
}

TEST(ProgramPrompt, EditsTheNameAndEndsOnEnterOrEscape) {
    struct Case {
        std::basic_string<int> keys;
        Outcome outcome;
        std::string name;
    };
    const Case cases[] = {
        {{'f', 'a', 'c', 't', '\r'}, Outcome::kRun, "fact"},
        {{'f', 'a', 'x', 127, 'c', KEY_ENTER}, Outcome::kRun, "fac"},
        {{'\n'}, Outcome::kRun, ""},  // e^x, the key's own function
        {{'l', 'o', 27}, Outcome::kCancel, "lo"},
        // Neither a space nor a control character nor a function key is part
        // of a name.
        {{'a', ' ', '\t', 1, KEY_LEFT, 'b', '\r'}, Outcome::kRun, "ab"},
        // Backspace takes a whole UTF-8 character: "ä" is two bytes.
        {{'a', 0xC3, 0xA4, KEY_BACKSPACE, '\r'}, Outcome::kRun, "a"},
        {{KEY_BACKSPACE, '\b', 'z', '\r'}, Outcome::kRun, "z"},
    };
    for (const Case& c : cases) {
        ProgramPrompt prompt;
        EXPECT_EQ(Type(prompt, c.keys), c.outcome) << c.name;
        EXPECT_EQ(prompt.Name(), c.name);
        EXPECT_EQ(prompt.Text(), "XEQ " + c.name);
    }
}

}  // namespace
}  // namespace rpn::cli
