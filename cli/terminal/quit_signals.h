#pragma once
// While an interactive mode runs, SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE
// only record that they came: the mode then leaves its loop, the terminal is
// restored and the state saved before the program ends by the same signal.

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

    // Notes the terminal's modes now, before the key mode changes them, for a
    // program that must end inside a blocked draw (see BlockingDraw).
    static void KeepTerminalModes();
};

// While it lives, the key mode is writing the screen, which may wait for a
// terminal whose output is stopped (Ctrl+S) or that reads nothing. A quitting
// signal meanwhile starts the output again; when the state is already saved
// (`stateSaved`) and the write still waits a second later, the terminal's
// modes are put back and the program ends by the signal there and then.
class BlockingDraw {
public:
    explicit BlockingDraw(bool stateSaved);
    ~BlockingDraw();
    BlockingDraw(const BlockingDraw&) = delete;
    BlockingDraw& operator=(const BlockingDraw&) = delete;
};

// Installs `record` for `signal` without SA_RESTART, so that a wait for input
// returns early and the loop notices the signal soon; the handler found
// before goes to `previous`.
void CatchSignal(int signal, void (*record)(int), struct sigaction* previous);

// Ends the program by `signal` with its default action, so that the parent
// (a shell, a service manager) sees the program stopped by that signal.
[[noreturn]] void EndBySignal(int signal);

}  // namespace rpn::cli
