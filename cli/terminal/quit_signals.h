#pragma once
// While an interactive mode runs, SIGINT, SIGTERM, SIGHUP and SIGQUIT only record that
// they came: the mode then leaves its loop, the terminal is restored and the
// state saved before the program ends by the same signal.

struct sigaction;

namespace rpn::cli {

class QuitSignals {
public:
    QuitSignals();   // installs the handlers
    ~QuitSignals();  // puts back the handlers found before
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal that came, 0 for none. Safe to call at any time.
    static int Caught();
};

// Installs `record` for `signal` without SA_RESTART, so that a wait for input
// returns early and the loop notices the signal soon; the handler found
// before goes to `previous`.
void CatchSignal(int signal, void (*record)(int), struct sigaction* previous);

// Ends the program by `signal` with its default action, so that the parent
// (a shell, a service manager) sees the program stopped by that signal.
[[noreturn]] void EndBySignal(int signal);

}  // namespace rpn::cli
