#pragma once
// Where the main line's decimal point and digit-group separators go. The point
// and the separators are not characters of DisplayText: the display draws them
// in the gap after a character cell. Both the window and rpn-cli place them
// from here.

#include <vector>

#include "engine/calculator.h"

namespace rpn {

struct DisplayMarks {
    int pointAfter = -1;               // index of the character the point follows; -1 for none
    std::vector<int> separatorsAfter;  // indexes the "," separators follow, ascending
};

// Only indexes of characters that exist in DisplayText are returned. Error
// texts and the text "0" (no point outside entry) get no separators.
DisplayMarks MainLineMarks(const Calculator& calc);

// The main line as a person reads it: DisplayText with "." and "," in place.
Text ReadableMainLine(const Calculator& calc);

}  // namespace rpn
