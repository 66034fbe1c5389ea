#pragma once
// What both fuzz targets do with a calculator built from outside data: every
// reader of the state is run, and the properties that must hold for any state
// are checked. A broken property aborts with a message, which libFuzzer
// records as a crash with its input.

#include <cstdint>
#include <span>

#include "engine/calculator.h"

namespace rpn::fuzz {

// Stops the run with `what` when `holds` is false.
void Require(bool holds, const char* what);

// The 33 stored fields equal, numbers bit for bit.
bool SameStoredFields(const Calculator& a, const Calculator& b);

// Saves the state to a file image and to a profile and reads each back,
// rebuilds the display, formats the registers, reads the annunciators and the
// copy text, then presses the keys (each byte a key code or a keyboard key)
// and checks the display and the file image again.
void Exercise(Calculator& calc, std::span<const uint8_t> keys);

}  // namespace rpn::fuzz
