#pragma once
// The keyboard keys the calculator answers, by virtual-key code (the codes name
// physical keys, so Shift makes no difference).

#include <cstdint>

namespace rpn {

inline constexpr uint32_t kVirtualKeyDelete = 46;
inline constexpr uint32_t kVirtualKeyEscape = 27;

// The keypad code a virtual key runs, or 0 for a key that runs none.
int KeyCodeForVirtualKey(uint32_t vk);

}  // namespace rpn
