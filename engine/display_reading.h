#pragma once
// The display in words, for screen readers and for rpn-cli: the same text for
// every front end, built from the state alone. Results are UTF-8; texts a
// damaged store brought come out unchanged (unpaired surrogates as U+FFFD).

#include <string>

#include "engine/calculator.h"

namespace rpn {

// The main line exactly as shown, for a listener who asks where they are:
// "1,234,567.50", "minus 1.5", "6.020000 times ten to the 23",
// "error: overflow"; a number being keyed reads as it stands, its point
// included ("12.").
std::string DisplayReading(const Calculator& calc);

// The number the main line shows, as short as a person would say it after a
// key: the zeros that only fill the precision and "times ten to the 0" left
// out ("7", "0.5", "5 times ten to the minus 1"). A number being keyed reads
// as typed, its point as a word ("12 point", "12 point 50"), so that speech
// does not take the point for the end of a sentence.
std::string SpokenReading(const Calculator& calc);

// The line a terminal reader finds at the cursor in rpn-cli's key mode: the
// spoken reading, then a pending shift and prefix ("7, F shift",
// "7, STO pending").
std::string DisplayWords(const Calculator& calc);

// The small texts around the main line: the stack lines, the display mode and
// angle, the F shift and a pending prefix, e.g.
// "Y 2, Z 0, T 0; SCI 6, degrees; F shift; STO pending".
std::string DisplayDescription(const Calculator& calc);

// What a listener has heard of the display: the reading and the small texts
// that may change without changing it. Taken after each change and compared
// with the one before by ChangeToSpeak.
struct DisplayHeard {
    std::string reading;  // SpokenReading
    bool entry = false;   // a number is being keyed
    bool shift = false;
    std::string prefix;  // the pending prefix, "" when none
    std::string mode;    // "SCI 6"
    std::string angle;   // "degrees"
};
DisplayHeard HeardDisplay(const Calculator& calc);

// The words for one change of the display, each said once. `key` is the
// faceplate key that made the change, 0 when it was no key or is not known.
// A STO completed by a digit says "stored in 3", a RCL the value recalled;
// otherwise a new spoken reading is the news, with the mode when that changed
// too ("0.5, FIX 2"), as is a number whose keying starts, though it reads as
// the one before. A line laid out anew for the same number (ENTER after
// keying 3) says nothing. Else the status says briefly what changed:
// "FIX 2", "radians", "STO", "F shift on", or "F shift off" and "cancelled"
// (a prefix that ended unused) when that is all there is.
struct SpokenChange {
    std::string reading;  // the new reading, or what a completed STO did; "" for none
    std::string status;   // "" when the reading is said or nothing else changed
};
SpokenChange ChangeToSpeak(const DisplayHeard& before, const DisplayHeard& after, int key = 0);

// One number text with its point in place (a stack line, a menu caption):
// a FIX text or the 12-character SCI/ENG field.
std::string NumberReading(TextView formatted);

}  // namespace rpn
