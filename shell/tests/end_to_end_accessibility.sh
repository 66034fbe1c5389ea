#!/usr/bin/env bash
# The real program under Xvfb on a private D-Bus session with the AT-SPI bus
# switched on, as a screen reader switches it on; a Python AT-SPI client reads
# the display, presses keys and reads the menus (accessibility_client.py).
# Usage: end_to_end_accessibility.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"
# Debian's Python, which has the AT-SPI bindings.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

source "$here/x_session.sh"
e2e_in_xvfb "dbus-run-session dbus-send" "$0" "$@"

# Inside the X server: a private session bus next, so that nothing reaches the
# user's own bus.
if [[ -z "${RPN_E2E_SESSION_BUS:-}" ]]; then
    export RPN_E2E_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi
[[ -x "$launcher" ]] || { echo "missing $launcher (at-spi2-core, scripts/install-deps.sh)"; exit 1; }
"$python" -c "import pyatspi" 2>/dev/null ||
    { echo "missing python3-pyatspi (scripts/install-deps.sh)"; exit 1; }

bus_pid=""
cleanup() {
    e2e_cleanup
    [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
}
trap cleanup EXIT

e2e_start_atspi_bus
# What a screen reader does when it starts: assistive technologies are enabled.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

e2e_start_rpn
status=0
timeout 90 "$python" "$here/accessibility_client.py" || status=$?
if [[ "$status" -ne 0 ]]; then
    echo "FAIL: the AT-SPI client reported failures (status $status)"
    exit 1
fi
e2e_exit_through_menu
echo "The display, the keys and the menus answered over AT-SPI"
