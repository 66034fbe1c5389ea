#pragma once
// The key mode coming back after Ctrl+Z and fg. The shell that ran meanwhile
// may have changed the terminal's modes and turned bracketed paste off (bash
// does so when it reads a line), so the key mode sets them again.

struct sigaction;

namespace rpn::cli {

// While it lives, SIGCONT is only recorded, for the loop to act on.
class ContinueWatch {
public:
    ContinueWatch();
    ~ContinueWatch();
    ContinueWatch(const ContinueWatch&) = delete;
    ContinueWatch& operator=(const ContinueWatch&) = delete;

    // Whether the program was continued since the last call.
    static bool Continued();
};

}  // namespace rpn::cli
