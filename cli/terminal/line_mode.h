#pragma once
// The line mode: lines of tokens edited with the line editor, each performed
// when it is entered, with the display printed after it. The history of lines
// is kept across runs and Tab completes token names.

#include <string>

#include "cli/terminal/interactive.h"

namespace rpn::cli {

// `historyPath` "" has no history; a session that keeps no files (`keepFiles`
// false) reads the history but never moves or writes it.
InteractiveEnd RunLineMode(Session& session, const std::string& historyPath, bool keepFiles);

}  // namespace rpn::cli
