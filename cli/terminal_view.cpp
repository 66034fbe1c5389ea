/*
 * Builds the calculator's display as five lines of text, passing each text of the state through
 * ScreenText before it is joined.
 */
#include "cli/terminal_view.h"

#include "cli/screen_text.h"
#include "engine/display_marks.h"
#include "engine/display_reading.h"

namespace rpn::cli {

namespace {

// Every text of the state may come from a damaged file.
std::string Shown(TextView text) { return ScreenText(ToUtf8(text)); }

}  // namespace

std::string TerminalDisplay(const Calculator& calc) {
    std::string out;
    out += "  T " + Shown(calc.StackLineText(calc.RegT)) + "\n";
    out += "  Z " + Shown(calc.StackLineText(calc.RegZ)) + "\n";
    out += "  Y " + Shown(calc.StackLineText(calc.RegY)) + "\n";
    std::string indicators = calc.FunctionMode ? "f " : "  ";
    indicators += Shown(ShownModeText(calc.SuperMode));
    // Padded or cut to 12 characters, so the mode tag starts in the same column whatever the
    // prefix: "f HYP" gets seven spaces.
    indicators.resize(12, ' ');
    out += "  " + indicators + Shown(calc.ModeTag()) + " " + Shown(ShownModeText(calc.AngleMode)) +
           "\n";
    out += "  [" + Shown(ReadableMainLine(calc)) + "]  " + ScreenText(DisplayReading(calc)) + "\n";
    return out;
}

}  // namespace rpn::cli
