#include "shell/framework/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace rpn::shell {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// Written by the signal handler, which may only use async-signal-safe calls.
volatile sig_atomic_t gWriteEnd = -1;
// Set by the handler, cleared when the user-interface thread reads the pipe.
volatile sig_atomic_t gPending = 0;

extern "C" void OnTerminationSignal(int signalNumber) {
    const int savedErrno = errno;
    if (gPending) {
        // The first request is still unread: the user-interface thread is
        // stuck, and asking again must not be ignored as well. The default
        // action ends the program without the state it could not save anyway.
        signal(signalNumber, SIG_DFL);
        raise(signalNumber);
    }
    gPending = 1;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (gWriteEnd >= 0) {
        [[maybe_unused]] const ssize_t written = write(gWriteEnd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    gWriteEnd = pipe_[1];
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) sigaction(number, &action, nullptr);
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
}

TerminationSignals::~TerminationSignals() {
    if (pipe_[1] >= 0) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        for (int number : kSignals) sigaction(number, &action, nullptr);
        gWriteEnd = -1;
        close(pipe_[0]);
        close(pipe_[1]);
    }
}

void TerminationSignals::Drain() {
    unsigned char byte = 0;
    int last = 0;
    gPending = 0;
    while (read(pipe_[0], &byte, 1) == 1) last = byte;
    if (last != 0) emit TerminationRequested(last);
}

}  // namespace rpn::shell
