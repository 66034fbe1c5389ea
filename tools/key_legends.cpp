/*
 * Holds the table of key legends, built at compile time, and hands out a read-only view of it.
 * DrawFaceplate draws one key per entry, in this order.
 */
#include "tools/key_legends.h"

#include <array>

namespace rpn::tools {

namespace {
constexpr KeyFamily kFn = KeyFamily::Function;
constexpr KeyFamily kDigit = KeyFamily::Digit;

// The array takes its length from the entries: 29, for codes 1 to 30 without 26. U+02E3, U+207B,
// U+00B9 and U+00B2 are the characters the faceplate sets raised; another superscript would need
// its own case in SplitSuperscripts.
constexpr std::array kLegends{
    KeyLegend{1, u"e\u02E3", u"LN", kFn},
    KeyLegend{2, u"10\u02E3", u"LOG", kFn},
    KeyLegend{3, u"SIN", u"SIN\u207B\u00B9", kFn},
    KeyLegend{4, u"COS", u"COS\u207B\u00B9", kFn},
    KeyLegend{5, u"TAN", u"TAN\u207B\u00B9", kFn},
    KeyLegend{6, u"1/x", u"y\u02E3", kFn},
    KeyLegend{7, u"\u221Ax", u"x\u00B2", kFn},
    KeyLegend{8, u"EEX", u"\u03C0", kFn},
    KeyLegend{9, u"7", u"FIX", kDigit},
    KeyLegend{10, u"8", u"SCI", kDigit},
    KeyLegend{11, u"9", u"ENG", kDigit},
    KeyLegend{12, u"\u00F7", u"%", kFn},
    KeyLegend{13, u"x\u21C4y", u"R\u2193", kFn},
    KeyLegend{14, u"CHS", u"R\u2191", kFn},
    KeyLegend{15, u"4", u"DEG", kDigit},
    KeyLegend{16, u"5", u"RAD", kDigit},
    KeyLegend{17, u"6", u"GRD", kDigit},
    KeyLegend{18, u"\u00D7", u"x!", kFn},
    KeyLegend{19, u"LSTx", u"HYP", kFn},
    KeyLegend{20, u"ENTER", u"RAN#", kFn},
    KeyLegend{21, u"1", u"\u2192P", kDigit},
    KeyLegend{22, u"2", u"\u2192R", kDigit},
    KeyLegend{23, u"3", u"\u2192DEG", kDigit},
    KeyLegend{24, u"\u2212", u"\u2192RAD", kFn},
    KeyLegend{25, u"F", u"", KeyFamily::Shift},
    KeyLegend{27, u"0", u"STO", kDigit},
    KeyLegend{28, u".", u"RCL", kDigit},
    KeyLegend{29, u"\u2190", u"CLX", kDigit},
    KeyLegend{30, u"+", u"CLR", kFn},
};
}  // namespace

// The view points into a static array, so it stays valid for the whole run.
std::span<const KeyLegend> KeyLegends() { return kLegends; }

}  // namespace rpn::tools
