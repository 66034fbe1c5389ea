#pragma once
// Ctrl+Z in the key mode. Left to the terminal, the suspend character stops
// the program at once and the terminal drops every key typed before it that
// the program had not read yet; read as a key instead, it comes after them,
// so they act first, and the program then stops itself as the terminal would.

namespace rpn::cli {

// Turns the terminal's suspend character (Ctrl+Z, or what `stty susp` set)
// into an ordinary key for as long as the screen is the program's, and
// returns it; -1 when the terminal has none. Call after the screen's modes
// are set: they are recorded as the program's again.
int ReadSuspendAsKey();

// Stops the program as Ctrl+Z does, and returns once it is continued (fg).
// Keys that followed the suspend character in the same burst are read first
// and given back afterwards, so that the shell never reads them as a command.
void SuspendBetweenKeys();

}  // namespace rpn::cli
