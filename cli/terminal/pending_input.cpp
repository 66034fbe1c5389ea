#include "cli/terminal/pending_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace rpn::cli {

namespace {

// The bytes of one burst follow each other well within this pause; a person's
// next key comes much later.
constexpr int kBurstPauseMilliseconds = 50;
constexpr auto kMaxBurstTime = std::chrono::seconds(1);

}  // namespace

void DiscardPendingInput() {
    if (!::isatty(STDIN_FILENO)) return;
    const auto start = std::chrono::steady_clock::now();
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (std::chrono::steady_clock::now() -
           start<kMaxBurstTime&& ::poll(&input, 1, kBurstPauseMilliseconds)> 0) {
        char bytes[256];
        if (::read(STDIN_FILENO, bytes, sizeof bytes) <= 0) break;
    }
    ::tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace rpn::cli
