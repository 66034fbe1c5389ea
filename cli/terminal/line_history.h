#pragma once
// The line mode's history file: read only when it is a regular file, written
// whole through a temporary file renamed over it, so that a full disk, a
// killed save or a FIFO under its name never costs the lines kept so far.

#include <histedit.h>

#include <string>

namespace rpn::cli {

// Loads `path` into `history`. A missing file is a first run. Anything but a
// regular file (a FIFO would block the start, a device would be read for
// ever) is not read, and false is returned with a message on standard error:
// the caller then leaves the name alone at the end.
bool LoadHistory(History* history, const std::string& path);

// Writes every entry of `history` to `path`. On failure the old file stays as
// it was, a message goes to standard error and false is returned. Temporary
// files that killed saves left in the folder are removed.
bool SaveHistory(History* history, const std::string& path);

}  // namespace rpn::cli
