#!/usr/bin/env bash
# The Programs menu of the real program under Xvfb, with a library of the
# test's own in XDG_DATA_HOME: 10 and Ctrl+1 run `fact`, and the profile
# written at exit holds X = 3628800 exactly. 3 Return 4 plus 2 times, the
# three trail lines selected and Make Program "demo" from the trail's menu:
# demo.rpnp holds the steps by their key names (* for the multiply), and 5
# Return with demo's shortcut leaves X 14 and Y 5. A program that loops for
# ever keeps the window answering: Escape stops it at once, so keys typed
# 0.2 s later reach the calculator, and clears nothing itself; Ctrl+Z takes
# a whole run back.
# Then the Programs panel: New Program, Record, Save and Run (described
# below). Screenshots show the menu, the running window, the stopped one and
# the panel.
# Usage: end_to_end_programs.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"

export E2E_SCREEN=1280x1024x24
source "$here/x_session.sh"
e2e_in_xvfb "import python3 xwininfo" "$0" "$@"
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*"; cat "$out/rpn.log" 2>/dev/null || true; exit 1; }
keys() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
value() { sed -n "s/^$1=//p" "$profile"; }
# Whether the profile's register $1 holds exactly the number $2.
holds() { python3 -c 'import sys; sys.exit(float(sys.argv[1]) != float(sys.argv[2]))' "$(value "$1")" "$2"; }

library="$XDG_DATA_HOME/zoqrpn/programs"
mkdir -p "$library"
cp "$here/../../data/programs/factorial.rpnp" "$library/fact.rpnp"
printf 'LBL a\nGTO a\n' >"$library/spin.rpnp"
# The menu lists the user's programs and the installed examples by name;
# the first nine take Ctrl+1 .. Ctrl+9 in that order, and a program made
# later the next free one.
examples="$(dirname "$(dirname "$rpn")")/share/zoqrpn/programs"
listed="$( (ls "$library"; ls "$examples" 2>/dev/null || true) | sed 's/\.rpnp$//' | LC_ALL=C sort -u)"
place() { grep -nx "$1" <<<"$listed" | cut -d: -f1; }
[[ "$(place fact)" == 1 ]] || fail "fact is not first in the library: $listed"
spin_key="ctrl+$(place spin)"
demo_key="ctrl+$(($(wc -l <<<"$listed") + 1))"
echo "library: $(tr '\n' ' ' <<<"$listed"); spin is $spin_key, demo will be $demo_key"

# 10 and Ctrl+1: the factorial, bit for bit.
e2e_start_rpn
keys 1 0 ctrl+1
sleep 1
e2e_open_menu p
import -window root "$out/programs-menu.png"
keys Escape
e2e_exit_through_menu
holds RegX 3628800 || fail "10 fact gave X = $(value RegX), not 3628800"
echo "10 and Ctrl+1 gave X = $(value RegX)"
grep -q "XEQ fact" "$XDG_STATE_HOME/zoqrpn/trail.tsv" || fail "no trail line for the run"

# Make Program from three trail lines, with the panel shown.
e2e_start_rpn
keys Escape 3 Return 4 plus 2 asterisk
keys ctrl+t
keys F6
keys shift+Up shift+Up
keys Menu
import -window root "$out/trail-menu.png"
keys m
sleep 1
xdotool type --delay 50 demo
import -window root "$out/make-program.png"
keys Return
sleep 0.5
[[ -f "$library/demo.rpnp" ]] || fail "Make Program wrote no demo.rpnp: $(ls "$library")"
[[ "$(cat "$library/demo.rpnp")" == "$(printf '3\nENTER\n4\n+\n2\n*')" ]] ||
    fail "demo.rpnp holds: $(cat "$library/demo.rpnp")"
echo "demo.rpnp holds: $(tr '\n' ' ' <"$library/demo.rpnp")"
# Without a window manager the focus may stay away from the window after a
# dialog closes (see e2e_open_menu): it is given back first. Escape clears.
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ {print $4}')"
sleep 0.3
e2e_focus
sleep 0.3
import -window "$window" "$out/made.png"
keys Escape 5 Return "$demo_key"
sleep 1
e2e_exit_through_menu
holds RegX 14 && holds RegY 5 ||
    fail "5 Return and demo left X = $(value RegX), Y = $(value RegY), not 14 and 5"
echo "5 Return and $demo_key left X = 14 and Y = 5"

# A loop without end: the window answers while it runs, and Escape ends it
# well within 0.2 s.
e2e_start_rpn
keys Escape 4 2 Return
xdotool key --clearmodifiers "$spin_key"
sleep 1.5
import -window "$window" "$out/running.png"
kill -0 "$pid" || fail "the program ended during the run"
start=$(date +%s%N)
xdotool key --clearmodifiers Escape
sleep 0.2
xdotool key --clearmodifiers 7 Return
echo "Escape and 7 Return sent within $((($(date +%s%N) - start) / 1000000)) ms"
sleep 0.5
import -window "$window" "$out/stopped.png"
e2e_exit_through_menu
holds RegX 7 || fail "the keys after Escape did not act: X = $(value RegX)"
# The Escape that interrupted did not also clear the stack, as it would at rest.
holds RegZ 42 || fail "Escape cleared the stack as well: Z = $(value RegZ), not 42"
grep -q "XEQ spin" "$XDG_STATE_HOME/zoqrpn/trail.tsv" || fail "no trail line for the stopped run"
echo "Escape stopped spin; the keys typed 0.2 s later gave X = 7"

# One undo step: Ctrl+Z after a run brings back the X before it.
e2e_start_rpn
keys Escape 1 0 Return ctrl+1
sleep 1
keys ctrl+z
e2e_exit_through_menu
holds RegX 10 || fail "Ctrl+Z after the run left X = $(value RegX), not 10"
echo "Ctrl+Z took the whole run back: X = 10"

# The Programs panel: Programs > New Program "rec" opens an empty listing in
# the trail's place; Record, 3 Return 4 plus 2 times on the faceplate, Stop
# and Save write the steps; 1 Return and Run give X 14 and Y 1. A line typed
# that does not read is underlined and refused by Save. Screenshots: the
# panel, the bad line, the trail back in its place, and the panel at 2x.
e2e_start_rpn
keys Escape
e2e_open_menu p
keys n
sleep 1
xdotool type --delay 50 rec
keys Return
sleep 0.5
[[ -f "$library/rec.rpnp" ]] || fail "New Program wrote no rec.rpnp: $(ls "$library")"
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ {print $4}')"
sleep 0.3
e2e_focus
sleep 0.3
keys alt+c
keys 3 Return 4 plus 2 asterisk
keys alt+o alt+a
[[ "$(cat "$library/rec.rpnp")" == "$(printf '3\nENTER\n4\n+\n2\n*')" ]] ||
    fail "Record and Save left rec.rpnp: $(cat "$library/rec.rpnp")"
echo "Record and Save wrote rec.rpnp: $(tr '\n' ' ' <"$library/rec.rpnp")"
import -window "$window" "$out/panel-recorded.png"
keys Escape 1 Return alt+u
sleep 1
import -window "$window" "$out/panel-run.png"
# A line that does not read: underlined, told under the listing, not saved.
keys F6 ctrl+End
xdotool type --delay 50 "FROB"
sleep 1
import -window "$window" "$out/panel-bad-line.png"
keys alt+a
sleep 0.5
import -window root "$out/panel-refused.png"
keys Return
[[ "$(tail -n 1 "$library/rec.rpnp")" == "*" ]] || fail "Save wrote a listing that does not read"
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ {print $4}')"
sleep 0.3
e2e_focus
sleep 0.3
keys BackSpace BackSpace BackSpace BackSpace alt+a Escape
# The trail takes the panel's place.
keys ctrl+t
import -window "$window" "$out/trail-in-place.png"
e2e_exit_through_menu
holds RegX 14 && holds RegY 1 ||
    fail "1 Return and Run of rec left X = $(value RegX), Y = $(value RegY), not 14 and 1"
echo "1 Return and Run of rec left X = 14 and Y = 1"

# At twice the size, the panel's text and buttons fit.
QT_SCALE_FACTOR=2 e2e_start_rpn
keys ctrl+e
sleep 0.5
import -window "$window" "$out/panel-2x.png"
e2e_exit_through_menu
