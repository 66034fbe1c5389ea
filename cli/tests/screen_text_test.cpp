// The trail's lines reach the terminal with their own script intact and
// nothing a terminal would obey: no C0 or C1 control in either of its forms,
// no byte outside a well-formed UTF-8 sequence.

#include <gtest/gtest.h>

#include <string>

#include "cli/screen_text.h"

namespace rpn::cli {
namespace {

TEST(ScreenTextLines, KeepsTextAndFieldsAndReplacesEveryControl) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"fields and lines", "3 \xc3\xb7\t0.5\n4 \xe2\x88\x9a\t2\n",
         "3 \xc3\xb7\t0.5\n4 \xe2\x88\x9a\t2\n"},
        {"four-byte character", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"U+00A0 is the first after C1", "\xc2\xa0", "\xc2\xa0"},
        {"CSI encoded (U+009B)", "a\xc2\x9bKb", "a?Kb"},
        {"U+0080 and U+009F", "\xc2\x80\xc2\x9f", "??"},
        {"raw C1 byte", "a\x9bJ", "a?J"},
        {"escape, carriage return, DEL", "\x1b[2J\r\x7f", "?[2J??"},
        {"overlong ESC", "\xc0\x9b", "??"},
        {"surrogate", "\xed\xa0\x80", "???"},
        {"cut sequence at the end", "x\xe2\x88", "x??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenTextLines(c.in), c.out);
    }
}

}  // namespace
}  // namespace rpn::cli
