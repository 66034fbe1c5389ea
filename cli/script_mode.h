#pragma once
// rpn-cli in a script: tokens from the arguments or from standard input, the
// state printed as one JSON line at the end.

#include "cli/options.h"

namespace rpn::cli {

// Returns the exit status: 0 done; 1 a state file failed, or another run held
// the --state file for the whole wait (which then changes nothing); 2 an
// unknown or overlong token, with nothing saved.
int RunScript(Options options);

}  // namespace rpn::cli
