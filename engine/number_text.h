#pragma once
// Conversions between doubles and the texts the calculator exchanges with the
// outside (profile values and clipboard). Both are independent of the process
// locale: a desktop program runs with the user's locale, whose decimal
// separator must never leak into stored or copied numbers.

#include <string>

#include "engine/text.h"

namespace rpn {

// The C conversion "%.6e": "-1.234568e+03", "3.333333e-01", "inf", "nan".
std::string FormatE6(double value);

// The same form with as many digits as the value needs to read back to the
// same double, bit for bit, through ParseDecimal: "1.234567891e+06". A value
// that "%.6e" already keeps whole is written exactly as FormatE6 writes it.
// Infinities and not-a-number are written as FormatE6 writes them.
std::string FormatWhole(double value);

// The shortest text that reads back to the same double, bit for bit: "7",
// "0.3333333333333333", "6.02e-23", "-0", "5e-324"; the infinities and
// not-a-number as the words "inf", "-inf", "nan" (a not-a-number with its sign
// bit set, as 0/0 gives, "-nan"). What Copy puts on the clipboard, the trail
// keeps and rpn-cli prints: a value the person sees or takes elsewhere whole.
std::string ShortestText(double value);

// Decimal text to double: leading white space is skipped, then the longest
// prefix of the form [sign] digits [. digits] [e|E [sign] digits] is converted
// (digits may stand on either side of the point). No such prefix gives 0; the
// rest of the text is ignored. Magnitudes beyond the double range give an
// infinity, below it 0, as the C library's conversion does.
double ParseDecimal(TextView text);
double ParseDecimal(std::string_view text);

}  // namespace rpn
