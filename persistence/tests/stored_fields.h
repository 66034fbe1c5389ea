#pragma once
// Helpers shared by the profile and state-file tests.

#include "engine/calculator.h"

namespace rpn::test {

// A state in which every stored field differs from its reset value: a number
// half keyed in, a pending F shift and STO prefix, registers with full-precision
// values, clicks on, brightness -4.
Calculator UnusualState();

// Every one of the 33 stored fields equal; numbers compared bit for bit.
void ExpectSameStoredFields(const Calculator& expected, const Calculator& actual);

}  // namespace rpn::test
