#!/usr/bin/env bash
# Builds the calculator and starts it: the window on a desktop, the terminal
# calculator rpn-cli where there is no display. Arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The lists that this configure needs: the compilers, the window and rpn-cli's
# terminal libraries, without the tools that only the tests use.
"$root/scripts/install-deps.sh" --no-test build shell cli

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRPN_BUILD_TESTS=OFF \
    -DRPN_WARNINGS_AS_ERRORS=OFF \
    -DRPN_BUILD_SETUP=OFF
cmake --build "$build" -j "$(nproc)" --target rpn-cli $( [[ -f "$root/shell/CMakeLists.txt" ]] && echo rpn )

if [[ -x "$build/shell/rpn" && ( -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ) ]]; then
    exec "$build/shell/rpn" "$@"
fi
if [[ -x "$build/shell/rpn" ]]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): starting rpn-cli instead." >&2
fi
exec "$build/cli/rpn-cli" "$@"
