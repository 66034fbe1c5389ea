#include "engine/keypad.h"

namespace rpn {

namespace {
constexpr int kColumns = 6;
constexpr int kColumnPitch = 39;
constexpr int kKeyWidth = 34;
constexpr int kRowPitch = 37;
constexpr int kKeyHeight = 33;
constexpr int kKeypadTop = 84;
constexpr int kEnterKey = 20;
// ENTER spans rows 3 and 4 but stops one pixel row short of the row-4 keys, so
// that row is where code 26 can be tapped.
constexpr int kEnterBottomOffset = 153;
}  // namespace

KeyRectangle KeyRect(int code) {
    if (code < 1) return {};
    // Codes far beyond the keypad are never asked for; keep the arithmetic in range anyway.
    const long long index = code - 1;
    const long long row = index / kColumns;
    const long long column = index - kColumns * row;
    auto clamp = [](long long v) { return static_cast<int>(v > 0x7FFFFFFF ? 0x7FFFFFFF : v); };
    KeyRectangle r;
    r.left = clamp(kColumnPitch * column + 4);
    r.right = clamp(kColumnPitch * column + 4 + kKeyWidth);
    r.top = clamp(kRowPitch * row + kKeypadTop);
    r.bottom = clamp(kRowPitch * row + kKeypadTop + kKeyHeight);
    if (code == kEnterKey) r.bottom = clamp(kRowPitch * row + kEnterBottomOffset);
    return r;
}

int KeyFromPoint(int x, int y) {
    for (int code = 1; code <= kKeyCount; ++code) {
        if (KeyRect(code).Contains(x, y)) return code;
    }
    return kNoKey;
}

}  // namespace rpn
