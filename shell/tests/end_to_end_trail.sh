#!/usr/bin/env bash
# The trail panel of the real program under Xvfb, with xdotool typing and an
# AT-SPI client reading the list (trail_client.py): 1 Return 3 / and Ctrl+T
# show a line read once as "3 divide, 0.333333333333"; F6 into the list and
# Ctrl+C put a number equal to 1/3 on the clipboard (read by xclip); Escape, F6
# and Return bring it back into X; after a restart the panel shows the same
# lines and trail.tsv holds them. Then the keyboard: Ctrl+T leaves it on the
# faceplate, so 1 2 Return keys 12 instead of recalling a "120 ENTER" line; F6
# into the list is heard as the list, then its newest line; Escape gives the
# keyboard back and clears nothing, nor does Escape in the display's menu,
# opened by the Menu key or Shift+F10. Screenshots show the focus frame in both
# looks, the empty panel, its lines, and them at the desktop scale 2
# (QT_SCALE_FACTOR=2).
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

# Ctrl+T leaves the keyboard on the faceplate; F6 takes it into the list,
# where the newest line, 3 ÷, is the current one.
timeout 30 "$python" "$here/trail_client.py" faceplate - || fail "Ctrl+T took the keyboard"
xdotool key --clearmodifiers F6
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

# Escape goes back to the faceplate; F6 comes in at the newest line again,
# and Return brings it back into X.
xdotool key --clearmodifiers Escape
sleep 0.3
xdotool key --clearmodifiers F6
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

# The panel is shown from the start. A "120 ENTER" line, then Ctrl+T twice:
# the panel hides and shows again, the keyboard stays on the faceplate, and
# 1 2 Return keys 12 there; the list's type-ahead never jumps to "120 ENTER".
xdotool key --window "$window" --clearmodifiers 1 2 0 Return
sleep 0.3
xdotool key --clearmodifiers ctrl+t
sleep 0.5
xdotool key --clearmodifiers ctrl+t
sleep 0.8
xdotool key --clearmodifiers 1 2 Return
sleep 0.3
timeout 30 "$python" "$here/trail_client.py" faceplate - || fail "the keyboard left the faceplate"
import -window "$window" "$out/focus-faceplate.png"
timeout 30 "$python" "$here/trail_client.py" enter "$out/heard-entering" ||
    fail "entering the list was not heard as the list, then its newest line"
timeout 30 "$python" "$here/trail_client.py" trail - || fail "F6 did not go into the list"
import -window "$window" "$out/focus-trail.png"
xdotool key --clearmodifiers Escape
sleep 0.3
timeout 30 "$python" "$here/trail_client.py" faceplate - || fail "Escape did not go back"
# The Menu key and Shift+F10 open the display's copy menu; Escape closes it
# and, like the Escape above, clears nothing (X is checked at the end).
windows_shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
for chord in Menu shift+F10; do
    xdotool key --clearmodifiers "$chord"
    for _ in $(seq 1 30); do
        [[ "$(windows_shown)" -ge 2 ]] && break
        sleep 0.1
    done
    [[ "$(windows_shown)" -ge 2 ]] || fail "$chord did not open the display's menu"
    import -window root "$out/display-menu-$chord.png"
    xdotool key --clearmodifiers Escape
    sleep 0.5
    [[ "$(windows_shown)" -eq 1 ]] || fail "Escape did not close the menu of $chord"
done
# The focus frame in High Contrast, on each side.
e2e_open_menu v
xdotool key --clearmodifiers h
sleep 0.5
import -window "$window" "$out/focus-faceplate-high-contrast.png"
xdotool key --clearmodifiers F6
sleep 0.5
import -window "$window" "$out/focus-trail-high-contrast.png"
e2e_exit_through_menu
x="$(sed -n 's/^RegX=//p' "$profile")"
y="$(sed -n 's/^RegY=//p' "$profile")"
"$python" -c 'import sys; sys.exit(float(sys.argv[1]) != 12 or float(sys.argv[2]) != 12)' "$x" "$y" ||
    fail "1 2 Return and Escape left X = $x, Y = $y, not 12 and 12"
[[ "$(grep -c '^recall' "$trail")" -eq 1 ]] || fail "a line was recalled: $(cat "$trail")"
[[ "$(grep -c . "$trail")" -eq 5 ]] || fail "trail.tsv after the restart: $(cat "$trail")"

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
echo "The trail panel showed, copied and recalled 1/3 whole, came back after a restart, and took no key by surprise"
