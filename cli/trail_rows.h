#pragma once
// The trail as terminal rows: the operation at the left in the key table's
// ASCII legends, the value at the right as the window's trail shows it. The key
// mode fills the rows below the keys with the newest lines; the line mode's
// `trail` prints them.

#include <cstddef>
#include <string>

#include "engine/number_format.h"
#include "engine/trail.h"

namespace rpn::cli {

// One line in at most `width` columns, printable ASCII only, its numbers as
// `numbers` shows them.
std::string TrailRow(const TrailLine& line, int width,
                     const NumberPresentation& numbers = NumberPresentation());

// The newest `count` lines, oldest first, each a row of `width` ended by "\n";
// "" for an empty trail.
std::string TrailListing(const Trail& trail, size_t count, int width);

}  // namespace rpn::cli
