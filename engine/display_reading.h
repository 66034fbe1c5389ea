#pragma once
// The display in words, for screen readers and for rpn-cli: the same text for
// every front end, built from the state alone. Results are UTF-8; texts a
// damaged store brought come out unchanged (unpaired surrogates as U+FFFD).

#include <string>

#include "engine/calculator.h"

namespace rpn {

// The main line as a person reads it: "1,234,567.89", "minus 1.5",
// "6.02 times ten to the 23", "error: overflow"; a number being keyed reads
// as it stands, its point included ("12.").
std::string DisplayReading(const Calculator& calc);

// The small texts around the main line: the stack lines, the display mode and
// angle, the F shift and a pending prefix, e.g.
// "Y 2, Z 0, T 0; SCI 6, degrees; F shift; STO pending".
std::string DisplayDescription(const Calculator& calc);

// What a listener has heard of the display: the reading and the small texts
// that may change without changing it. Taken after each change and compared
// with the one before by ChangeToSpeak.
struct DisplayHeard {
    std::string reading;
    bool shift = false;
    std::string prefix;  // the pending prefix, "" when none
    std::string mode;    // "SCI 6"
    std::string angle;   // "degrees"
};
DisplayHeard HeardDisplay(const Calculator& calc);

// The words for one change of the display, each said once. A new reading is
// the whole news: a shift, prefix or mode that changed with it shows in it.
// Otherwise the status says briefly what changed: "FIX 2", "radians", "STO",
// "F shift on", or "F shift off" and "STO off" when that is all there is.
struct SpokenChange {
    std::string reading;  // the new reading; "" when it did not change
    std::string status;   // "" when the reading changed or nothing else did
};
SpokenChange ChangeToSpeak(const DisplayHeard& before, const DisplayHeard& after);

// One number text with its point in place (a stack line, a menu caption):
// a FIX text or the 12-character SCI/ENG field.
std::string NumberReading(TextView formatted);

}  // namespace rpn
