#pragma once
// SIGINT as the interrupt of a program's go in a script: while an object of
// this class lives, the signal sets the flag instead of ending rpn-cli, so the
// state the steps so far made is kept and saved; before and after, SIGINT
// does what it did.

#include <atomic>
#include <csignal>

namespace rpn::cli {

class InterruptOnSigint {
public:
    // `flag` must outlive this object.
    explicit InterruptOnSigint(std::atomic<bool>& flag);
    ~InterruptOnSigint();
    InterruptOnSigint(const InterruptOnSigint&) = delete;
    InterruptOnSigint& operator=(const InterruptOnSigint&) = delete;

private:
    struct sigaction previous_ {};
};

}  // namespace rpn::cli
