#include "cli/terminal_view.h"

#include "engine/display_marks.h"
#include "engine/display_reading.h"

namespace rpn::cli {

std::string TerminalDisplay(const Calculator& calc) {
    std::string out;
    out += "  T " + ToUtf8(calc.StackLineText(calc.RegT)) + "\n";
    out += "  Z " + ToUtf8(calc.StackLineText(calc.RegZ)) + "\n";
    out += "  Y " + ToUtf8(calc.StackLineText(calc.RegY)) + "\n";
    std::string indicators = calc.FunctionMode ? "f " : "  ";
    indicators += ToUtf8(ShownModeText(calc.SuperMode));
    indicators.resize(12, ' ');
    out += "  " + indicators + ToUtf8(calc.ModeTag()) + " " +
           ToUtf8(ShownModeText(calc.AngleMode)) + "\n";
    out += "  [" + ToUtf8(ReadableMainLine(calc)) + "]  " + DisplayReading(calc) + "\n";
    return out;
}

}  // namespace rpn::cli
