#pragma once
// rpn-cli in a script: tokens from the arguments or from standard input, the
// state printed as one JSON line at the end.

#include "cli/options.h"

namespace rpn::cli {

// Returns the exit status: 0 done; 1 a state file failed, or another run held
// the --state file for the whole wait (which then changes nothing); 2 an
// unknown or overlong token, or a program that cannot be read, with nothing
// saved; 3 an error shown at the end (with --strict); 4 a program's go spent
// its steps or was interrupted by SIGINT (the state then saved as usual, and
// no token after the interrupt performed).
int RunScript(Options options);

// rpn-cli --programs: the library's programs, one a line: name, tab, where
// it comes from (user, example or given), tab, its file. 0, or 2 when a
// --program file cannot be added.
int ListPrograms(const Options& options);

}  // namespace rpn::cli
