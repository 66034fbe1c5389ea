#pragma once
// A trail line as the front ends show and speak it: the value laid out as the
// display would show it in the calculator's current mode, and the whole line
// in words for screen readers. Results are UTF-8.

#include <string>
#include <string_view>

#include "engine/calculator.h"
#include "engine/trail.h"

namespace rpn {

// "0.33", "3.333333 -01", "1,234.50"; the display's error texts ("ERROR: Inf",
// "ERROR: NaN", "ERROR: OVR") for values it cannot show.
std::string TrailShownValue(const Calculator& calc, double value);

// The operation in words: the legends as KeyName says them, numbers and the
// menu commands' words as they are: "4 plus", "store 3", "hyperbolic sine".
std::string TrailOperationWords(std::string_view operation);

// The operation in ASCII for terminals: the key table's plain legends ("3 /",
// "x<>y", "HYP ASIN"); anything else as it is.
std::string TrailOperationPlain(std::string_view operation);

// "4 plus, 7": the operation's words, then the value as the display reads it.
std::string TrailLineReading(const Calculator& calc, const TrailLine& line);

}  // namespace rpn
