#pragma once
// What a terminal still holds when an interactive mode ends. Text pasted into
// a terminal arrives in one burst; whatever follows the key that quit
// would otherwise be read by the shell that gets the terminal back, and run
// there as commands.

namespace rpn::cli {

// Reads and drops input on standard input for as long as it keeps arriving
// without a pause (at most about a second), then flushes what the terminal
// holds. For a terminal only: a pipe's remaining input is left to its reader.
void DiscardPendingInput();

}  // namespace rpn::cli
