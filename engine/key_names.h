#pragma once
// The keys in words, as a screen reader or a help text says them. The
// faceplate's legends are symbols ("eˣ", "x⇄y"); these are the words a person
// would use for them.

#include <string>

namespace rpn {

// The primary legend: "seven", "enter", "change sign", "e to the x". Empty for
// codes outside 1..30.
std::string KeyName(int code);

// The function F reaches on the key: "natural logarithm", "clear x". Empty for
// the F key, the lower half of ENTER and codes outside 1..30.
std::string ShiftedKeyName(int code);

// "shifted: natural logarithm", or empty where the key has no shifted function.
std::string KeyDescription(int code);

}  // namespace rpn
