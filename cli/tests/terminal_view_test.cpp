// The line-mode screen of rpn-cli with the texts a loaded state may bring.

#include <gtest/gtest.h>

#include "cli/terminal_view.h"

namespace rpn::cli {
namespace {

// A damaged state may hold mode texts of any length; the screen shows the
// three letters the keys set, as the window's small type does.
TEST(TerminalView, ModeTextsOfAnyLengthShowTheirFirstThreeLetters) {
    Calculator calc;
    calc.SuperMode = u"HYP" + Text(1'000'000, u'q');
    calc.AngleMode = u"GRD" + Text(1'000'000, u'w');
    calc.UpdateDisplay();
    const std::string screen = TerminalDisplay(calc);
    EXPECT_NE(screen.find("  HYP       " + ToUtf8(calc.ModeTag()) + " GRD\n"), std::string::npos)
        << screen;
    EXPECT_EQ(screen.find_first_of("qw"), std::string::npos) << screen;
}

}  // namespace
}  // namespace rpn::cli
