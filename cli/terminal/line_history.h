#pragma once
// The line mode's history file: read only when it is a regular file, written
// whole through a temporary file renamed over it, so that a full disk, a
// killed save or a FIFO under its name never costs the lines kept so far.

#include <histedit.h>

#include <string>

#include "persistence/file_lock.h"

namespace rpn::cli {

// Loads `path` into `history`. A missing file is a first run. Anything but a
// regular file (a FIFO would block the start, a device would be read for
// ever) is not read, and false is returned with a message on standard error:
// the caller then leaves the name alone at the end. A file not in the
// editor's format is moved aside ("<path>.damaged") when `mayMoveAside` (this
// session holds the history's lock), else left where it is, with a message
// either way, and the history starts empty; lines longer than the line mode
// takes are dropped.
bool LoadHistory(History* history, const std::string& path, bool mayMoveAside);

// The lock that makes this session the history's one writer, taken before the
// load; when it does not let this session write, a message says so and the
// history must not be saved.
[[nodiscard]] FileLock LockHistory(const std::string& path);

// Writes every entry of `history` to `path` under the lock taken before the
// load, unless another session wrote the file since. On failure the old file stays as
// it was, a message goes to standard error and false is returned. Temporary
// files that killed saves left in the folder are removed.
bool SaveHistory(History* history, const std::string& path, FileLock& lock);

}  // namespace rpn::cli
