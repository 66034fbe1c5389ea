#!/usr/bin/env bash
# The trail panel of the real program under Xvfb, with xdotool typing and an
# AT-SPI client reading the list (trail_client.py): 1 Return 3 / and Ctrl+T
# show a line read once as "3 divide, 0.333333333333"; Ctrl+C on it puts a
# number equal to 1/3 on the clipboard (read by xclip); Escape, then Return
# brings it back into X; after a restart the panel shows the same lines and
# trail.tsv holds them. Screenshots of the empty panel, of its lines, and of
# them at the desktop scale 2 (QT_SCALE_FACTOR=2) are left in the output
# folder.
# Usage: end_to_end_trail.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

E2E_SCREEN="1600x1280x24"
source "$here/x_session.sh"
e2e_in_xvfb "dbus-run-session dbus-send xclip import" "$0" "$@"
if [[ -z "${RPN_E2E_SESSION_BUS:-}" ]]; then
    export RPN_E2E_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi
[[ -x "$launcher" ]] || { echo "missing $launcher (at-spi2-core, scripts/install-deps.sh)"; exit 1; }
"$python" -c "import pyatspi" 2>/dev/null ||
    { echo "missing python3-pyatspi (scripts/install-deps.sh)"; exit 1; }

state="$(mktemp -d)"
export XDG_STATE_HOME="$state"
trail="$state/zoqrpn/trail.tsv"
bus_pid=""
cleanup() {
    e2e_cleanup
    [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
    rm -rf "$state"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$out/rpn.log" 2>/dev/null || true; exit 1; }
exactly_third() { "$python" -c 'import sys; sys.exit(float(sys.argv[1]) != 1/3)' "$1"; }

e2e_start_atspi_bus
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

e2e_start_rpn
width_before="$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}' | cut -dx -f1)"
# The empty panel says where results will appear; hidden again, it hands the
# keys back to the faceplate.
xdotool key --clearmodifiers ctrl+t
sleep 1
import -window "$window" "$out/trail-empty.png"
xdotool key --clearmodifiers ctrl+t
sleep 0.5
xdotool key --window "$window" --clearmodifiers 1 Return 3 slash
sleep 0.3
xdotool key --clearmodifiers ctrl+t
sleep 1
width_after="$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}' | cut -dx -f1)"
[[ "$width_after" -gt "$width_before" ]] ||
    fail "the window did not grow for the panel ($width_before -> $width_after)"
echo "the window grew from $width_before to $width_after pixels for the panel"
timeout 60 "$python" "$here/trail_client.py" third "$out/lines" || fail "the AT-SPI client found faults"

# The focus is in the list after Ctrl+T; End selects the newest line, 3 ÷.
xdotool key --clearmodifiers End
sleep 0.3
xdotool key --clearmodifiers ctrl+c
copied=""
for _ in $(seq 1 50); do
    copied="$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)"
    [[ -n "$copied" ]] && break
    sleep 0.1
done
exactly_third "$copied" || fail "the clipboard holds \"$copied\", not 1/3 whole"
echo "xclip read $copied from the trail"
import -window "$window" "$out/trail-window.png"

# Escape leaves the line selected; Return brings it back into X.
xdotool key --clearmodifiers Escape
sleep 0.3
xdotool key --clearmodifiers Return
sleep 0.5
e2e_exit_through_menu
x="$(sed -n 's/^RegX=//p' "$profile")"
exactly_third "$x" || fail "X is $x after the recall, not 1/3"
y="$(sed -n 's/^RegY=//p' "$profile")"
exactly_third "$y" || fail "the recall did not lift the stack: Y is $y"
echo "X = $x recalled from the trail, as in the written profile"
[[ -f "$trail" ]] || fail "no trail file at $trail"
grep -qxF "$(printf '3 \xc3\xb7\t0.3333333333333333')" "$trail" || fail "trail.tsv: $(cat "$trail")"
grep -qxF "$(printf 'recall\t0.3333333333333333')" "$trail" || fail "no recall line: $(cat "$trail")"
grep -qx 'Shown=true' "$profile" || fail "the panel's being shown was not kept"

# A restart: the panel is shown again with the same lines.
e2e_start_rpn
timeout 60 "$python" "$here/trail_client.py" same "$out/lines" || fail "the lines did not come back"
import -window "$window" "$out/trail-window-restarted.png"
e2e_exit_through_menu
[[ "$(grep -c . "$trail")" -eq 3 ]] || fail "trail.tsv after the restart: $(cat "$trail")"

# At scale 2, lines of long and short values under FIX 2, for the eye: the
# points in one column, the operations cut at their start.
QT_SCALE_FACTOR=2 e2e_start_rpn
xdotool key --window "$window" --clearmodifiers \
    1 2 3 4 5 6 7 8 9 0 1 2 Return period 0 0 4 7 7 Return 1 e 9 9 Return asterisk
sleep 0.3
xdotool key --window "$window" --clearmodifiers f 7 2
sleep 1
import -window "$window" "$out/trail-window-scale-2.png"
e2e_exit_through_menu
grep -qxF "$(printf '0.00477 ENTER\t0.00477')" "$trail" || fail "trail.tsv: $(cat "$trail")"
echo "The trail panel showed, copied and recalled 1/3 whole, and came back after a restart"
