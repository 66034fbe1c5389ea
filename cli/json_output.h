#pragma once
// The one-line JSON object that rpn-cli prints at the end of a run.

#include <optional>
#include <string>

#include "engine/calculator.h"

namespace rpn::cli {

// Shortest text that reads back to the same double; "nan", "inf" and "-inf"
// as JSON strings.
std::string JsonNumber(double value);

// A JSON string; every unit outside printable ASCII is written as \uXXXX, so
// texts from a damaged state file come out exactly and the output stays ASCII.
std::string JsonString(TextView text);

// Whether the main line shows an error text ("ERROR: Inf").
bool ShowsError(const Calculator& calc);

std::string StateJson(const Calculator& calc, const std::optional<std::string>& clipboard);

}  // namespace rpn::cli
