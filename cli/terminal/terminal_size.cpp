/*
 * Clamps the screen size to what the curses library may be told, and turns SIGWINCH into a flag
 * that Changed reads and clears.
 */
#include "cli/terminal/terminal_size.h"

#include <signal.h>
#include <sys/ioctl.h>

#include <algorithm>

#include "cli/terminal/quit_signals.h"

namespace rpn::cli {

namespace {

volatile sig_atomic_t resized = 0;
struct sigaction previous {};

extern "C" void RecordResize(int) { resized = 1; }

}  // namespace

CellSize BoundedSize(CellSize size) {
    return {std::clamp(size.height, 1, kMaxScreenSize.height),
            std::clamp(size.width, 1, kMaxScreenSize.width)};
}

CellSize BoundedTerminalSize(int fd, CellSize fallback) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return BoundedSize(fallback);
    }
    return BoundedSize({size.ws_row, size.ws_col});
}

ResizeWatch::ResizeWatch() {
    resized = 0;
    CatchSignal(SIGWINCH, RecordResize, &previous);
}

ResizeWatch::~ResizeWatch() { sigaction(SIGWINCH, &previous, nullptr); }

bool ResizeWatch::Changed() {
    if (resized == 0) return false;
    // Cleared before the caller acts, so a resize that arrives while the size is being read sets
    // the flag again and is seen by the next call.
    resized = 0;
    return true;
}

}  // namespace rpn::cli
