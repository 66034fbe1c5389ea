// The small texts around the main line: mode tag and stack lines.

#include "engine/calculator.h"

namespace rpn {

Text Calculator::ModeTag() const {
    // One character for the precision, as the display has room for; precisions
    // outside 0..9 from a damaged store show whatever character they land on.
    // Unsigned arithmetic: a precision near the int limits must wrap, not overflow.
    return Text(ShownModeText(DisplayMode)) + u"." +
           static_cast<char16_t>(uint32_t{u'0'} + static_cast<uint32_t>(DisplayPrecision));
}

TextView ShownModeText(const Text& mode) {
    constexpr size_t kModeTextCells = 3;
    return TextView(mode).substr(0, kModeTextCells);
}

Text InsertDigitGroups(Text text) {
    const size_t point = text.find(u'.');
    if (point == Text::npos) return text;
    const size_t d = point + 1;
    // Right to left, so each insertion leaves the places to its left unchanged.
    if (d > 5) text.insert(d - 4, 1, u',');
    if (d > 8) text.insert(d - 7, 1, u',');
    if (d > 11) text.insert(d - 10, 1, u',');
    return text;
}

Text Calculator::StackLineText(double value) const {
    Text t = FormatNumber(value);
    return DisplayMode == u"FIX" ? InsertDigitGroups(t) : t;
}

}  // namespace rpn
