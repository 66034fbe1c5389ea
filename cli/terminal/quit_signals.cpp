#include "cli/terminal/quit_signals.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace rpn::cli {

namespace {

// SIGPIPE too: the line mode writing into a pipe that closed ends as by any
// other quitting signal, once the state and the history are saved.
constexpr std::array<int, 5> kQuitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
// How long a blocked draw may go on after a quitting signal when the state is
// already saved: the flow of output is started again at once, and a terminal
// that still reads nothing is given up after this.
constexpr unsigned kBlockedDrawSeconds = 1;

volatile sig_atomic_t caught = 0;
volatile sig_atomic_t drawing = 0;    // inside a draw that may block
volatile sig_atomic_t drawSafe = 0;   // ... and the state is saved
volatile sig_atomic_t haveModes = 0;  // `modes` holds the terminal's modes
struct termios modes {};
std::array<struct sigaction, kQuitSignals.size()> previous{};
struct sigaction previousAlarm {};

// Only async-signal-safe calls from here on.
[[noreturn]] void EndNow(int signal) {
    if (haveModes != 0) (void)::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    (void)::sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    (void)::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    (void)::raise(signal);
    ::_exit(128 + signal);
}

extern "C" void RecordSignal(int signal) {
    caught = signal;
    if (drawing == 0) return;
    const int savedErrno = errno;
    // Output stopped by Ctrl+S would keep the draw, and so the save at the
    // end, waiting: let it flow again.
    (void)::tcflow(STDOUT_FILENO, TCOON);
    if (drawSafe != 0) (void)::alarm(kBlockedDrawSeconds);
    errno = savedErrno;
}

extern "C" void DrawTimedOut(int) {
    if (drawing != 0 && drawSafe != 0 && caught != 0) EndNow(caught);
}

}  // namespace

void CatchSignal(int signal, void (*record)(int), struct sigaction* previousAction) {
    struct sigaction action {};
    action.sa_handler = record;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, previousAction);
}

QuitSignals::QuitSignals() {
    caught = 0;
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        CatchSignal(kQuitSignals[i], RecordSignal, &previous[i]);
    }
    CatchSignal(SIGALRM, DrawTimedOut, &previousAlarm);
}

QuitSignals::~QuitSignals() {
    (void)::alarm(0);
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], &previous[i], nullptr);
    }
    sigaction(SIGALRM, &previousAlarm, nullptr);
    haveModes = 0;
}

int QuitSignals::Caught() { return caught; }

void QuitSignals::KeepTerminalModes() {
    haveModes = 0;
    if (::tcgetattr(STDIN_FILENO, &modes) == 0) haveModes = 1;
}

BlockingDraw::BlockingDraw(bool stateSaved) {
    drawSafe = stateSaved ? 1 : 0;
    drawing = 1;
}

BlockingDraw::~BlockingDraw() {
    drawing = 0;
    drawSafe = 0;
    (void)::alarm(0);
}

void EndBySignal(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    // Only reached when the signal's default is not to end the program.
    std::_Exit(128 + signal);
}

}  // namespace rpn::cli
