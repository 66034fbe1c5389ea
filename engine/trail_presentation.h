#pragma once
// A trail line as the front ends show and speak it: the value in one form
// whatever the display's mode, so that a line reads the same when it is
// looked at again later, and the whole line in words for screen readers.
// Results are UTF-8.

#include <string>
#include <string_view>

#include "engine/trail.h"

namespace rpn {

// At most 12 significant digits without trailing zeros, the integer digits
// grouped as FIX groups them, an exponent past 12 integer digits or before
// 0.0001: "0.00477", "12,345.5", "-1.5e-30", "6.02e+23". Values the display
// cannot show are words: "infinity", "-infinity", "not a number", "overflow".
// Zero is "0" whatever its sign.
std::string TrailShownValue(double value);

// The shown value in words, as the display's readings say numbers:
// "minus 1.5 times ten to the minus 30", "12,345.5", "minus infinity".
std::string TrailValueWords(double value);

// The operation in words: the legends as KeyName says them, numbers and the
// menu commands' words as they are: "4 plus", "store 3", "hyperbolic sine".
std::string TrailOperationWords(std::string_view operation);

// The operation in ASCII for terminals: the key table's plain legends ("3 /",
// "x<>y", "HYP ASIN"); anything else as it is.
std::string TrailOperationPlain(std::string_view operation);

// "4 plus, 7": the operation's words, then the shown value's.
std::string TrailLineReading(const TrailLine& line);

}  // namespace rpn
