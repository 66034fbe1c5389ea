#include "cli/terminal/quit_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace rpn::cli {

namespace {

constexpr std::array<int, 4> kQuitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile sig_atomic_t caught = 0;
std::array<struct sigaction, kQuitSignals.size()> previous{};

extern "C" void RecordSignal(int signal) { caught = signal; }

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
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        sigaction(kQuitSignals[i], &previous[i], nullptr);
    }
}

int QuitSignals::Caught() { return caught; }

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
