#!/usr/bin/env bash
# The real program and the X clipboard under Xvfb, read and served by xclip
# from another process: Copy gives X whole (12.5 as "12.5", 1/3 with all its
# digits) and Paste brings the same double back; "108,013.19", as the display
# groups it, pastes as 108013.19 and lifts the stack, so that 2 × gives
# 216026.38 with the old X in Y; "abc" is refused in a message box, and X
# stays. After File > Exit the profile holds the result and Y.
# Usage: end_to_end_clipboard.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"

source "$(dirname "$0")/x_session.sh"
e2e_in_xvfb "xclip python3" "$0" "$@"
owner=""
cleanup() {
    e2e_cleanup
    [[ -n "$owner" ]] && kill "$owner" 2>/dev/null || true
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }
keys() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

source "$(dirname "$0")/clipboard_session.sh"

# xclip owns the clipboard and serves TEXT until the next call ends it.
serve() {
    [[ -n "$owner" ]] && kill "$owner" 2>/dev/null || true
    printf '%s' "$1" | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
    owner=$!
    for _ in $(seq 1 50); do
        [[ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)" == "$1" ]] && return 0
        sleep 0.1
    done
    fail "xclip did not take \"$1\""
}

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }

e2e_start_rpn

# The number being keyed is copied whole, and the entry goes on.
keys 1 2 period 5
copied="$(copy_x)"
[[ "$copied" == "12.5" ]] || fail "xclip read \"$copied\" for 12.5 being keyed"
echo "xclip read $copied copied by rpn"

# Copy, clear X, Paste: the same value comes back, bit for bit (the shortest
# text of a double names it alone, so the second copy reads the same).
round_trip() {
    local want="$1"
    shift
    keys Escape
    keys "$@"
    local first second
    first="$(copy_x)"
    [[ "$first" == "$want" ]] || fail "Copy gave \"$first\", not \"$want\""
    keys Delete            # CLX: X is 0 before the paste
    keys ctrl+v
    second="$(copy_x)"
    [[ "$second" == "$want" ]] || fail "\"$want\" pasted back as \"$second\""
    echo "$want: copied and pasted back whole"
}
round_trip 0.3333333333333333 3 i
round_trip 6.02e-23 6 period 0 2 e 2 3 space Return
round_trip -0 0 space Return
round_trip 9.999999999e+99 9 period 9 9 9 9 9 9 9 9 9 e 9 9 Return
round_trip 1.1 1 period 1 Return

# The display's own grouping pastes as the number it shows, and lifts X.
keys Escape 5 Return
serve "108,013.19"
e2e_focus
keys ctrl+v
keys 2 asterisk
copied="$(copy_x)"
[[ "$copied" == "216026.38" ]] || fail "108,013.19 pasted, then 2 ×, gave \"$copied\""
echo "108,013.19 pasted and doubled: $copied"

# Not a number: a message box (its text is the unit tests' to read; the
# screenshot shows it); X stays as it was.
serve "abc"
e2e_focus
xdotool key --clearmodifiers ctrl+v
for _ in $(seq 1 50); do
    [[ "$(visible_windows)" -ge 2 ]] && break
    sleep 0.1
done
[[ "$(visible_windows)" -ge 2 ]] || fail "no message box for the paste of \"abc\""
sleep 0.5
import -window root "$out/refused-paste.png" 2>/dev/null || true
kill "$owner" 2>/dev/null || true
owner=""
xdotool key --clearmodifiers Return
sleep 0.5
[[ "$(visible_windows)" -eq 1 ]] || fail "the message box did not close"
copied="$(copy_x)"
[[ "$copied" == "216026.38" ]] || fail "the refused paste changed X to \"$copied\""
echo "\"abc\" was refused in a message box; X is still $copied"

e2e_exit_through_menu
python3 - "$profile" <<'EOF' || fail "the profile does not hold X = 216026.38 and Y = 5"
import configparser, sys
profile = configparser.ConfigParser(interpolation=None)
profile.optionxform = str
profile.read(sys.argv[1])
state = profile["ZoqRPN8"]
assert float(state["RegX"]) == 216026.38, state["RegX"]
assert float(state["RegY"]) == 5.0, state["RegY"]
assert state["EntryMode"] == "0"
EOF
echo "the profile holds X = 216026.38 and Y = 5"
