/*
 * Catches SIGCONT by setting a file-wide flag, which Continued reads and clears, and restores the
 * earlier action at the end.
 */
#include "cli/terminal/continue_watch.h"

#include <signal.h>

#include "cli/terminal/quit_signals.h"

namespace rpn::cli {

namespace {

volatile sig_atomic_t continued = 0;
struct sigaction previous {};

extern "C" void RecordContinue(int) { continued = 1; }

}  // namespace

ContinueWatch::ContinueWatch() {
    continued = 0;
    CatchSignal(SIGCONT, RecordContinue, &previous);
}

ContinueWatch::~ContinueWatch() { sigaction(SIGCONT, &previous, nullptr); }

bool ContinueWatch::Continued() {
    if (continued == 0) return false;
    // Several continues between two calls count as one.
    continued = 0;
    return true;
}

}  // namespace rpn::cli
