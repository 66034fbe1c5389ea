# Shared steps of the end-to-end tests, sourced by them: a private X server,
# the real program with a configuration folder of its own, its window, and
# leaving through File > Exit. The caller sets `rpn` and `out` first.

# Runs the calling script again inside its own X server, unless it already is;
# the screen is E2E_SCREEN when set, the time allowed E2E_TIMEOUT seconds.
# Usage: e2e_in_xvfb "TOOL ..." "$0" "$@"
e2e_in_xvfb() {
    [[ -n "${RPN_E2E_INNER:-}" ]] && return 0
    local tool
    for tool in xvfb-run xdotool $1; do
        command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)"; exit 1; }
    done
    shift
    export RPN_E2E_INNER=1
    # A second rpn hands its start to the one already running on the session
    # bus: the test's program must never find the user's own. Tests that need
    # a bus start a private one.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/rpn-test-session-bus"
    exec timeout "${E2E_TIMEOUT:-150}" xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-800x600x24} -nolisten tcp" "$@"
}

# The program keeps its trail in the user's state folder: a test's runs keep
# theirs in its output folder, fresh at each test, never in the user's.
export XDG_STATE_HOME="$out/xdg-state" XDG_DATA_HOME="$out/xdg-data"
[[ -n "${RPN_E2E_INNER:-}" ]] || rm -rf "$XDG_STATE_HOME" "$XDG_DATA_HOME"

pid=""
config=""
# Ends only what the test started.
e2e_cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    [[ -n "$config" ]] && rm -rf "$config" || true
}

# Starts the program with the given arguments and a configuration folder of
# the test's own, empty at the first start and kept for later ones; sets pid,
# window and profile (the settings file the program writes at exit).
e2e_start_rpn() {
    [[ -n "$config" ]] || config="$(mktemp -d)"
    export XDG_CONFIG_HOME="$config"
    profile="$config/zoqrpn/rpn.conf"
    # libxkbcommon-x11 hands strndup X atom names that carry no terminating zero,
    # which is valid for strndup but trips AddressSanitizer's strict string checks.
    if [[ -n "${ASAN_OPTIONS:-}" ]]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    fi
    "$rpn" "$@" >"$out/rpn.log" 2>&1 &
    pid=$!

    window="$(timeout 60 xdotool search --sync --onlyvisible --name "^Zoq's RPN\$" | head -n 1)"
    [[ -n "$window" ]] || { echo "FAIL: the window did not appear"; exit 1; }
    e2e_focus
    sleep 0.5
}

# The faceplate's left edge in the window: it is centred under menu titles
# wider than it while the trail is hidden. Needs WIDTH from
# `xdotool getwindowgeometry --shell`; the argument is the faceplate's width
# in the window's pixels (240 at 100 %).
# Usage: left="$(e2e_face_left 240)"
e2e_face_left() { echo $(((WIDTH - $1) / 2)); }

# Without a window manager the window does not take the focus by itself.
e2e_focus() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}

# The AT-SPI bus and its registry, for the tests of assistive technologies;
# sets bus_pid. The launcher ends the registry with itself. Its settings come
# from memory: nothing else is started for them.
e2e_start_atspi_bus() {
    GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately \
        >"$out/at-spi.log" 2>&1 &
    bus_pid=$!
    # Asking the bus itself, not the launcher, so that D-Bus does not start a second one.
    for _ in $(seq 1 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q 'boolean true' && return 0
        sleep 0.1
    done
}

# Opens a menu with Alt and its letter and waits until it shows. Without a
# window manager, Qt may miss the focus coming back to the window when a box
# closes: the window then takes keys but not its menus' Alt shortcuts, until
# the focus leaves it and returns. The letter after Alt must not reach the
# calculator as a key of its own, so the menu is waited for.
# Usage: e2e_open_menu LETTER
e2e_open_menu() {
    local attempt root
    root="$(xwininfo -root | awk '/Window id/ {print $4}')"
    for attempt in 1 2 3; do
        xdotool key --clearmodifiers "alt+$1"
        for _ in $(seq 1 30); do
            # The main window and the menu's popup.
            [[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge 2 ]] && return 0
            sleep 0.1
        done
        xdotool windowfocus "$root"
        sleep 0.3
        e2e_focus
        sleep 0.3
    done
    echo "FAIL: the menu of Alt+$1 did not open"
    exit 1
}

# Opens the File menu by keyboard. A test that types chords at another pace
# defines it anew after sourcing this file.
e2e_open_file_menu() { e2e_open_menu f; }

# The exit status of a run, with an abort by the leak check forgiven when the
# report is wholly Qt's own (qt_only_leak.py says when); the report then leaves
# the log, so that checks of what the program printed still hold.
# Usage: status="$(e2e_qt_leak_forgiven STATUS)"
e2e_qt_leak_forgiven() {
    if [[ "$1" -eq 134 ]] && "$(dirname "${BASH_SOURCE[0]}")/qt_only_leak.py" "$out/rpn.log"; then
        echo "note: Qt's own threads leaked at exit; not a leak of the program's" >&2
        echo 0
    else
        echo "$1"
    fi
}

# File > Exit by keyboard; fails unless the program ends with status 0 and has
# written its profile, which it copies into the output folder.
e2e_exit_through_menu() {
    e2e_open_file_menu
    sleep 0.5
    xdotool key --clearmodifiers x
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: the program did not end through File > Exit"
        exit 1
    fi
    local status=0
    wait "$pid" || status=$?
    pid=""
    status="$(e2e_qt_leak_forgiven "$status")"
    if [[ "$status" -ne 0 ]]; then
        echo "FAIL: rpn exited with $status"
        cat "$out/rpn.log"
        exit 1
    fi
    [[ -f "$profile" ]] || { echo "FAIL: no profile written"; exit 1; }
    cp "$profile" "$out/RPN.conf"
}
