#include "engine/keyboard.h"

#include "engine/calculator.h"
#include "engine/key_codes.h"

namespace rpn {

namespace {
// Digit keys 0..9 in keypad codes.
constexpr int kDigitCodes[10] = {key::kZero, key::kOne, key::kTwo,   key::kThree, key::kFour,
                                 key::kFive, key::kSix, key::kSeven, key::kEight, key::kNine};
}  // namespace

int KeyCodeForVirtualKey(uint32_t vk) {
    if (vk >= 48 && vk <= 57) return kDigitCodes[vk - 48];   // main-row digits
    if (vk >= 96 && vk <= 105) return kDigitCodes[vk - 96];  // numeric pad digits
    switch (vk) {
        case 106: return key::kMultiply;
        case 107: return key::kPlus;
        case 109: return key::kMinus;
        case 110: return key::kPoint;
        case 111: return key::kDivide;
        case 190: return key::kPoint;
        case 13: return key::kEnter;
        case 8: return key::kBackspace;
        case 32: return key::kChs;
        case 70: return key::kShift;  // F
        case 69: return key::kEex;    // E
        default: return 0;
    }
}

void Calculator::KeyboardKey(uint32_t vk) {
    if (const int code = KeyCodeForVirtualKey(vk); code != 0) {
        CurrentKey = code;
        ProcessKey();
    } else if (vk == kVirtualKeyDelete) {
        ClearEntry();
        UpdateDisplay();
    } else if (vk == kVirtualKeyEscape) {
        // Not through the key processor: a pending prefix survives, and the
        // cleared line stands until the next key rebuilds it.
        ClearAll();
    }
    CurrentKey = 0;
}

}  // namespace rpn
