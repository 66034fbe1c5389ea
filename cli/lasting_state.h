#pragma once
// The state that outlives a run of rpn-cli: a state file that the interactive
// modes (and scripts given --state) load at start and save at the end, and the
// folder that also keeps the line mode's history.

#include <string>

#include <chrono>

#include "engine/calculator.h"
#include "persistence/file_lock.h"
#include "persistence/state_file.h"

namespace rpn::cli {

// $XDG_STATE_HOME/rpn-cli, or ~/.local/state/rpn-cli when that is unset or not
// an absolute path (as the XDG rules ask). "" when no home folder is known.
std::string StateFolder();

// StateFolder()/state.rpn, or "" when there is no state folder.
std::string DefaultStatePath();

// Creates the folder and its parents, readable by the user alone; an existing
// folder is left as it is.
[[nodiscard]] FileResult MakeFolder(const std::string& folder);

// The lock that makes this run the one writer of `path` from its load to its
// save, waiting up to `wait` for another run to let go. The default state
// folder is created first, as the lock file lives beside the state file.
[[nodiscard]] FileLock LockLastingState(const std::string& path, std::chrono::milliseconds wait);

// Loads `path` into `calc`. A file that does not exist (a dangling link
// included) is a fresh start: the result is ok and `calc` is untouched. A file
// that exists but cannot be read or decoded fails, so that the caller keeps it
// and never saves over it.
[[nodiscard]] FileResult LoadLastingState(const std::string& path, Calculator& calc);

// Saves through the atomic replace of the state files; when `path` lies in the
// default state folder, that folder is created first.
[[nodiscard]] FileResult SaveLastingState(const std::string& path, const Calculator& calc);

}  // namespace rpn::cli
