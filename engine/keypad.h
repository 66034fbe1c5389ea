#pragma once
// Geometry of the 6 x 5 keypad on the 240 x 268 faceplate picture.

namespace rpn {

// Key codes run 1 to 30 row by row from the top left: 6 * row + column + 1.
// 0 means no key.
inline constexpr int kNoKey = 0;
inline constexpr int kKeyCount = 30;

// Faceplate pixels; left and top inside, right and bottom the first outside.
struct KeyRectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool operator==(const KeyRectangle&) const = default;
};

// Defined for every integer: codes below 1 give the empty rectangle, codes above
// 30 continue the grid below the keypad. ENTER (20) is two rows high.
KeyRectangle KeyRect(int code);

// The first code 1..30 whose rectangle holds the point, else 0. ENTER wins the
// overlap with code 26, which only its last pixel row reaches.
int KeyFromPoint(int x, int y);

}  // namespace rpn
