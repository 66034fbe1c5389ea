#!/usr/bin/env bash
# A sound server that stops answering (SIGSTOP) holds up neither the exit nor
# the next start: after a click heard while it answered, and after a click
# that met it already stopped, File > Exit ends the process within 2 s, and
# a new rpn owns the bus name at once and shows its own window, without
# first waiting on the old one. Run on a private session bus and a private
# sound server.
# Usage: end_to_end_stuck_sound.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/x_session.sh"
source "$here/private_sound_server.sh"
e2e_in_xvfb "dbus-run-session dbus-send pulseaudio pactl" "$0" "$@"
if [[ -z "${RPN_E2E_SESSION_BUS:-}" ]]; then
    export RPN_E2E_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi
work="$(mktemp -d)"
finish() {
    [[ -n "$sound_server_pid" ]] && kill -CONT "$sound_server_pid" 2>/dev/null || true
    sound_server_stop
    e2e_cleanup
    rm -rf "$work" 2>/dev/null || true
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    cat "$out/rpn.log" 2>/dev/null || true
    exit 1
}
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
now_ms() { date +%s%3N; }
bus_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:org.zoqrpn.Calculator 2>/dev/null |
        sed -n 's/.*uint32 //p'
}
tap() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" "$(($(e2e_face_left 240) + 99))" "$((HEIGHT - 268 + 174))" click 1
    sleep 1
}

# File > Exit with the server stopped: the process must be gone within 2 s.
# Usage: exit_within_two_seconds WHAT
exit_within_two_seconds() {
    e2e_open_menu f
    local start
    start=$(now_ms)
    xdotool key --clearmodifiers x
    local old="$pid"
    while kill -0 "$old" 2>/dev/null && (($(now_ms) - start < 5000)); do sleep 0.05; done
    local took=$(($(now_ms) - start))
    kill -0 "$old" 2>/dev/null && fail "$1: the process still runs 5 s after File > Exit"
    wait "$old" || fail "$1: rpn exited with status $?"
    pid=""
    ((took <= 2000)) || fail "$1: the process took $took ms to end"
    echo "$1: the process ended $took ms after File > Exit"
}

# The next start owns the name at once and shows its own window.
next_start_takes_over() {
    local start
    start=$(now_ms)
    e2e_start_rpn
    local took=$(($(now_ms) - start))
    [[ "$(bus_owner)" == "$pid" ]] || fail "the new rpn does not own the bus name"
    ((took < 4000)) || fail "the new rpn took $took ms to show its window"
    echo "  the next rpn owns the bus name and showed its window after $took ms"
}

sound_server_start "$work/server"

# Clicks on, one click heard, then the server stops answering.
e2e_start_rpn
e2e_open_menu f
xdotool key --clearmodifiers a
sleep 0.4
tap
grep -q librpn-click "/proc/$pid/maps" || fail "the tap did not load the click module"
kill -STOP "$sound_server_pid"
tap
exit_within_two_seconds "stopped after a click"
next_start_takes_over

# This start has clicks on from the profile; its first click meets the
# stopped server.
tap
exit_within_two_seconds "stopped before the first click"
next_start_takes_over
kill -CONT "$sound_server_pid"
e2e_exit_through_menu
echo PASS
