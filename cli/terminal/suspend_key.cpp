#include "cli/terminal/suspend_key.h"

#include <curses.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

namespace rpn::cli {

namespace {

// As many keys as the library's own queue gives back.
constexpr size_t kMaxKeysKept = 64;

}  // namespace

int ReadSuspendAsKey() {
    termios modes{};
    if (::tcgetattr(STDIN_FILENO, &modes) != 0) return -1;
    const cc_t suspend = modes.c_cc[VSUSP];
    if (suspend == _POSIX_VDISABLE) return -1;
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0) return -1;
    def_prog_mode();  // the modes that come back after fg and after a resize
    return suspend;
}

void SuspendBetweenKeys() {
    std::vector<int> after;
    const int delay = wgetdelay(stdscr);
    wtimeout(stdscr, 0);
    for (int ch = wgetch(stdscr); ch != ERR && after.size() < kMaxKeysKept; ch = wgetch(stdscr)) {
        after.push_back(ch);
    }
    wtimeout(stdscr, delay);
    // The library's handler restores the shell's modes, stops the whole job
    // as the terminal would, and takes the screen back when continued.
    (void)::kill(0, SIGTSTP);
    for (auto key = after.rbegin(); key != after.rend(); ++key) (void)ungetch(*key);
}

}  // namespace rpn::cli
