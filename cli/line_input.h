#pragma once
// One line of the line mode, from the bytes typed to what the terminal shows:
// the line is checked, split into tokens, parsed whole and performed. Kept
// apart from the line editor so that any bytes can be fed to it in tests and
// under the fuzzer.

#include <string>
#include <string_view>

#include "cli/tokens.h"

namespace rpn::cli {

struct LineOutcome {
    enum class Kind {
        Performed,  // the tokens acted (or the line was blank)
        Quit,       // "quit" or "exit"
        Refused,    // too long, a control character or an unknown token: nothing acted
    } kind = Kind::Performed;
    std::string message;  // for standard error when refused, one line
    std::string output;   // for standard output when performed: what the line copied, the display
};

// `line` holds every byte the user entered, by its real length, NUL bytes
// included; a final newline is allowed. A line longer than kMaxInputBytes
// (the newline apart) is refused whole. A line holding any other control
// character is refused whole: such bytes come from a paste or a file, never
// from a token, and are never echoed back. Everything returned is printable
// ASCII apart from the newlines that end its lines.
LineOutcome PerformLine(std::string_view line, Session& session);

// Whether the line goes into the history: not blank, and as PerformLine
// would take it.
bool WorthKeeping(std::string_view line);

}  // namespace rpn::cli
