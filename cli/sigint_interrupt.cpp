#include "cli/sigint_interrupt.h"

namespace rpn::cli {

namespace {

// The flag of the go in progress; a lock-free atomic, so the handler may set it.
std::atomic<bool>* interruptFlag = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free);

void SetInterrupt(int) {
    if (interruptFlag != nullptr) interruptFlag->store(true, std::memory_order_relaxed);
}

}  // namespace

InterruptOnSigint::InterruptOnSigint(std::atomic<bool>& flag) {
    interruptFlag = &flag;
    struct sigaction action {};
    action.sa_handler = SetInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previous_);
}

InterruptOnSigint::~InterruptOnSigint() {
    sigaction(SIGINT, &previous_, nullptr);
    interruptFlag = nullptr;
}

}  // namespace rpn::cli
