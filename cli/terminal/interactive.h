#pragma once
// rpn-cli in a terminal: the key mode or the line mode, with the state that
// lasts from one run to the next.

#include "cli/options.h"
#include "cli/tokens.h"

namespace rpn::cli {

// How an interactive mode ended: by the user (0) or by a signal, and whether
// something it keeps (the line history) could not be written.
struct InteractiveEnd {
    int signal = 0;
    bool failed = false;
};

// Loads the lasting state, runs a mode, saves. Returns the exit status; after a
// quitting signal the program ends by that signal once the state is saved.
int RunInteractive(const Options& options);

// --trail: the interactive modes' trail file, one line an entry as it is kept
// (the operation, a tab, the value), on standard output. Returns the exit
// status: 1 when the file could not be read, after its message.
int PrintTrail();

}  // namespace rpn::cli
