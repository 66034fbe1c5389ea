/*
 * Numbers the keys of the keypad so that the key processor, the key table and the word list can
 * refer to them alike. The codes run from 1 to 30 without a gap, and kKeyWords is indexed by code
 * minus one, so a renumbered key must move there too.
 */
#pragma once
// Key codes of the keypad, named by their primary legends.

namespace rpn::key {
inline constexpr int kExp = 1;
inline constexpr int kTenPow = 2;
inline constexpr int kSin = 3;
inline constexpr int kCos = 4;
inline constexpr int kTan = 5;
inline constexpr int kReciprocal = 6;
inline constexpr int kSqrt = 7;
inline constexpr int kEex = 8;
inline constexpr int kSeven = 9;
inline constexpr int kEight = 10;
inline constexpr int kNine = 11;
inline constexpr int kDivide = 12;
inline constexpr int kSwap = 13;
inline constexpr int kChs = 14;
inline constexpr int kFour = 15;
inline constexpr int kFive = 16;
inline constexpr int kSix = 17;
inline constexpr int kMultiply = 18;
inline constexpr int kLastX = 19;
inline constexpr int kEnter = 20;
inline constexpr int kOne = 21;
inline constexpr int kTwo = 22;
inline constexpr int kThree = 23;
inline constexpr int kMinus = 24;
inline constexpr int kShift = 25;
// ActOnKey has no case for this code, so it only ends a pending shift or prefix.
inline constexpr int kEnterLowerHalf = 26;
inline constexpr int kZero = 27;
inline constexpr int kPoint = 28;
inline constexpr int kBackspace = 29;
inline constexpr int kPlus = 30;
}  // namespace rpn::key
