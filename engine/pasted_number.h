#pragma once
// Reading a number from text that comes from outside (the clipboard, a paste
// into the terminal): taken only when the whole text, white space around it
// aside, is one number, so that "108,013.19" is never read as 108 and "3,14"
// never as 3 or 314.

#include <string>

#include "engine/number_format.h"
#include "engine/text.h"

namespace rpn {

struct PastedNumber {
    enum class Outcome {
        kNumber,
        kNotANumber,
        // A text that reads as two different numbers, one in each form:
        // "1.234" with a decimal comma in use (1.234 or 1234).
        kAmbiguous,
    };
    Outcome outcome = Outcome::kNotANumber;
    // The value when outcome is kNumber. A number beyond the double's range
    // is the largest double of its sign, so that the display shows the
    // overflow as it does for a keyed one; one below it is 0.
    double value = 0;
};

// The number that `text` is, with white space (the no-break and thin spaces
// too) around it removed:
//   [sign] digits [. digits] [e|E [sign] digits]
// with a sign of "+", "-" or U+2212 (minus), digits on one side of the point
// at least, and the integer part written plainly or grouped in threes by
// commas ("1,234,567.89"). With `mark` kComma (the person's number format
// writes a decimal comma, engine/number_format.h), also the same with a decimal
// comma, grouped by ".", a space, a no-break or a thin space ("1.234.567,89").
PastedNumber ReadPastedNumber(TextView text, DecimalMark mark);

// What a front end tells the person when a paste was refused: the text in
// double quotes, cut to 40 characters ("..." after them), with control
// characters shown as "?".
std::string RefusedPasteMessage(TextView text, PastedNumber::Outcome outcome);

}  // namespace rpn
