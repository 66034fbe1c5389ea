#pragma once
// A program back into its text, for its file and for the listing.

#include <string>

#include "engine/program/program.h"

namespace rpn {

// The lines the program was read from, byte for byte, comments, blank lines
// and line ends included; for a program made step by step (no source lines),
// each step's usual spelling on a line of its own, every line ended by '\n'.
std::string WriteProgram(const Program& program);

}  // namespace rpn
