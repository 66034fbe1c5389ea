#!/usr/bin/env bash
# The real program under Xvfb on a 1024 x 768 screen: Ctrl+Z and Alt+Backspace
# bring back what Escape and Reset State cleared, Ctrl+Y and Ctrl+Shift+Z go
# forward again; a number comes back from the profile to its last bit; a zoom
# stored for a larger screen starts at one that fits.
# Usage: end_to_end_undo.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"

export E2E_SCREEN=1024x768x24
source "$here/x_session.sh"
e2e_in_xvfb "import convert compare python3" "$0" "$@"
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
keys() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
# The faceplate at 100 %, without the bars above it: their Undo and Redo
# buttons change with the history.
shot() {
    import -window "$window" "$out/$1-window.png"
    convert "$out/$1-window.png" -gravity South -crop 240x268+0+0 +repage "$out/$1.png"
}
# Whether two pictures of the faceplate are the same, pixel for pixel.
same() {
    local differing
    differing="$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true)"
    [[ "$differing" == 0 ]]
}
value() { sed -n "s/^$1=//p" "$profile"; }

# First run: 4 Return 5, then Escape clears everything and the keys of Undo
# and Redo walk back and forth over it.
e2e_start_rpn
keys 4 Return 5
shot keyed
keys Escape
shot cleared
same keyed cleared && fail "Escape left the display as it was"
keys ctrl+z
shot undone
same keyed undone || fail "Ctrl+Z did not bring back 5 and 4 after Escape"
keys alt+BackSpace
shot without-5
same keyed without-5 && fail "Alt+Backspace did not take back the 5"
keys ctrl+y
shot redone
same keyed redone || fail "Ctrl+Y did not key the 5 again"
# Reset State from the File menu, then Ctrl+Z.
keys alt+f
keys e
shot reset
same keyed reset && fail "Reset State left the display as it was"
keys ctrl+z
shot reset-undone
same keyed reset-undone || fail "Ctrl+Z did not bring back the stack after Reset State"
keys ctrl+shift+z
shot reset-redone
same reset reset-redone || fail "Ctrl+Shift+Z did not reset again"
keys ctrl+z
e2e_exit_through_menu
[[ "$(value Integer)" == 5 && "$(value EntryMode)" == 1 ]] ||
    fail "the profile does not hold the 5 being keyed: $(value Integer)"
python3 -c 'import sys; assert float(sys.argv[1]) == 4.0' "$(value RegY)" ||
    fail "the profile's Y is $(value RegY), not 4"

# Second run: 1234567.891 in FIX 3 shows every digit; the profile keeps them.
e2e_start_rpn
keys Escape f 7 3
xdotool type --delay 50 "1234567.891"
keys Return
shot whole
e2e_exit_through_menu
python3 -c 'import sys; assert float(sys.argv[1]) == 1234567.891, sys.argv[1]' "$(value RegX)" ||
    fail "the profile's RegX $(value RegX) does not read back as 1234567.891"

# Third run: the same number, to its last digit, on the display.
e2e_start_rpn
shot whole-again
same whole whole-again || fail "the restart does not show 1234567.891 as before"
e2e_exit_through_menu

# Fourth run: 300 % stored, as a larger screen allowed; on this one the
# window starts at a zoom that fits, inside the screen.
printf '[Window]\nZoom=300\n' >>"$profile"
e2e_start_rpn
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window at $X,$Y, $WIDTH x $HEIGHT"
((X >= 0 && Y >= 0 && X + WIDTH <= 1024 && Y + HEIGHT <= 768)) ||
    fail "the window at $X,$Y, $WIDTH x $HEIGHT runs off the 1024 x 768 screen"
((WIDTH == 480)) || fail "the window is $WIDTH wide, not at 200 %"
keys ctrl+plus
eval "$(xdotool getwindowgeometry --shell "$window")"
((WIDTH == 480 && Y + HEIGHT <= 768)) || fail "Ctrl++ zoomed past the screen: $WIDTH x $HEIGHT"
e2e_exit_through_menu
[[ "$(value Zoom)" == 300 ]] || fail "the stored 300 % was replaced by the fallback"
echo "undo, redo, whole numbers and a window that fits: all passed"
