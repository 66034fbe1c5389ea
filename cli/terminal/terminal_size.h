#pragma once
// The size the key mode tells the curses library. The library keeps several
// copies of the whole screen, in cells counted in 16-bit numbers: a terminal of
// 40000 columns overflows them and one of 4096 x 4096 costs hundreds of
// megabytes. The key mode needs a few rows of some dozens of columns, so the
// library is told at most a bounded size and draws in the top left of a
// larger terminal.

namespace rpn::cli {

struct CellSize {
    int height = 0;
    int width = 0;
    bool operator==(const CellSize&) const = default;
};

inline constexpr CellSize kMaxScreenSize{100, 250};

// `size` brought within 1 x 1 and kMaxScreenSize.
CellSize BoundedSize(CellSize size);

// The terminal's size on `fd`, bounded; `fallback` when the terminal does not
// say (or says 0).
CellSize BoundedTerminalSize(int fd, CellSize fallback);

// While it lives, a change of the terminal's size (SIGWINCH) is only recorded,
// for the loop to apply. Installed before the curses library starts, it also
// keeps the library from reading the new size itself.
class ResizeWatch {
public:
    ResizeWatch();
    ~ResizeWatch();
    ResizeWatch(const ResizeWatch&) = delete;
    ResizeWatch& operator=(const ResizeWatch&) = delete;

    // Whether the size changed since the last call.
    static bool Changed();
};

}  // namespace rpn::cli
