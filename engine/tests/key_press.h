#pragma once
// Presses keypad keys on a calculator the way the shell does.

#include <initializer_list>

#include "engine/calculator.h"
#include "engine/key_codes.h"

namespace rpn::test {

using namespace rpn::key;

inline void Press(Calculator& calc, std::initializer_list<int> codes) {
    for (int code : codes) calc.PressKey(code);
}

// A cleared calculator: every register 0 and the stack-lift enabled, as after CLR.
inline Calculator Cleared() {
    Calculator calc;
    calc.SeedRandom(12345);
    return calc;
}

}  // namespace rpn::test
