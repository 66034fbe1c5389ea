#!/usr/bin/env bash
# The real program under Xvfb, driven by keyboard as a person would: keys that
# close boxes, pick menu items or accept dialogs never reach the calculator; a
# held key keys one digit; --help, --version and a bad option leave the profile
# as it was; a start file that cannot be read costs nothing; clicks without an
# audio device print nothing; the window names its desktop entry; the main
# row's * + - / act by what they type; one Escape closes a menu and the keys
# typed next reach the calculator.
# Usage: end_to_end_keys.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/x_session.sh"
e2e_in_xvfb "xprop" "$0" "$@"
trap e2e_cleanup EXIT
# A private runtime folder and no sound server: Qt has nothing to report
# about the session, and the clicks find no audio device.
runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
export PULSE_SERVER="unix:$runtime/no-sound-server"

fail() { echo "FAIL: $*"; exit 1; }
keys() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
# Without a window manager nothing gives the focus back to the main window
# when a box closes; a desktop's manager would.
closed() { keys "$@"; e2e_focus; sleep 0.2; }
# A file dialog takes a while to list its folder the first time, and a box
# takes the keyboard a moment after it shows.
dialog() {
    local id
    id="$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)"
    for _ in $(seq 1 50); do
        [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$id" ]] && break
        sleep 0.1
    done
    sleep 0.3
}
# The calculator's section of the profile: stack, registers, entry and modes.
state() { sed -n '/^\[ZoqRPN8\]/,/^\[/p' "$profile" | grep -v '^\['; }
quiet_log() {
    [[ ! -s "$out/rpn.log" ]] || { cat "$out/rpn.log"; fail "rpn wrote to its output in $1"; }
}

# First run: clicks on, 99 stored in register 3, then 4 ENTER 5 with the 4 a
# tap on the faceplate (a click with no audio device).
e2e_start_rpn
e2e_open_menu f
keys a
keys 9 9 f 0 3
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" "$(($(e2e_face_left 240) + 99))" "$((HEIGHT - 268 + 174))" click 1
sleep 0.5
keys Return 5
e2e_exit_through_menu
quiet_log "a session with clicks"
grep -qx 'bAudibleClicks=1' "$profile" || fail "clicks are not on"
grep -qx 'RegS3=9.900000e+01' "$profile" || fail "register 3 does not hold 99"
grep -qx 'RegY=4.000000e+00' "$profile" || fail "Y is not 4"
state >"$out/state-before"
cp "$profile" "$out/profile-before"

# Options that touch nothing.
"$rpn" --help >"$out/help.txt" 2>&1 || fail "rpn --help exited with $?"
grep -q '^Usage: rpn' "$out/help.txt" || fail "rpn --help printed no usage"
"$rpn" --version >"$out/version.txt" 2>&1 || fail "rpn --version exited with $?"
grep -q '^rpn [0-9]' "$out/version.txt" || fail "rpn --version printed no version"
status=0
"$rpn" --bogus >"$out/bogus.out" 2>"$out/bogus.err" || status=$?
[[ "$status" -eq 2 ]] || fail "rpn --bogus exited with $status, not 2"
[[ ! -s "$out/bogus.out" && "$(wc -l <"$out/bogus.err")" -eq 1 ]] ||
    fail "rpn --bogus did not print exactly one line on standard error"
cmp -s "$profile" "$out/profile-before" || fail "an option changed the profile"

# Second run: every way of closing a box or picking an item by keyboard.
e2e_start_rpn
e2e_open_menu h
keys Return    # Help > About picked with Return
closed Escape  # ... closed with Escape
e2e_open_menu h
keys Return
closed Return  # About closed with Return
e2e_open_menu e
closed Escape  # a menu opened and left with Escape
saved="$out/saved.rpn"
rm -f "$saved"
e2e_open_menu f
keys s
dialog "Save State File"
xdotool type --delay 20 "$saved"
closed Return  # Save State confirmed with Return
[[ -f "$saved" ]] || fail "Save State wrote no file"
e2e_open_menu f
keys s
dialog "Save State File"
xdotool type --delay 20 "$saved"
keys Return
sleep 0.5
closed Return  # the replace question answered with Return
e2e_open_menu f
keys l
dialog "Load State File"
xdotool type --delay 20 "$out/missing.rpn"
keys Return
sleep 0.5
keys Return    # the dialog's own "not found" box closed with Return
closed Escape  # the Load dialog, which takes only a file that exists, left with Escape
e2e_open_menu h
keys k
dialog "Keyboard"
closed Escape  # Help > Keyboard closed with Escape
e2e_exit_through_menu
quiet_log "the second run"
state >"$out/state-after-boxes"
diff -u "$out/state-before" "$out/state-after-boxes" || fail "closing boxes changed the state"

# Third run: a digit held for 1.5 s keys one digit; two quick presses two.
e2e_start_rpn
xdotool keydown 7
sleep 1.5
xdotool keyup 7
sleep 0.3
keys 8 8
e2e_exit_through_menu
grep -qx 'Integer=5788' "$profile" || { state; fail "held 7 then 8 8 did not key 5788"; }
cp "$profile" "$out/profile-keyed"

# Fourth run: a start file that cannot be read shows a box, then the
# profile's state, and at exit the profile is written back unchanged.
e2e_start_rpn "$out/missing.rpn"
xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -q DIALOG || fail "no box for the missing file"
keys Return
window="$(timeout 30 xdotool search --sync --onlyvisible --name "^Zoq's RPN\$" | head -n 1)"
e2e_focus
sleep 0.5
# Docks on X11 tie the window to its desktop entry by the window's class.
class="$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')"
grep -qx "StartupWMClass=$class" "$here/../desktop/org.zoqrpn.Calculator.desktop" ||
    fail "the desktop entry does not name the window class $class"
e2e_exit_through_menu
# The box had the plain words; the detail for a bug report is the one line here.
[[ "$(cat "$out/rpn.log")" == "rpn: $out/missing.rpn: cannot open the file: No such file or directory" ]] ||
    { cat "$out/rpn.log"; fail "the start with a missing file wrote more than its one line"; }
# Registers, modes and the recent-file list all as they were.
diff -u "$out/profile-keyed" "$profile" || fail "the missing start file changed the profile"

# Fifth run: the main row as a laptop has it. 3 Return 4 * (Shift+8) is 12,
# stored into register 5 by F STO 5; then + - / act: ((12 + 2) - 2) / 3 is 4.
# The File menu opened with Alt+F and left with one Escape gives the keys
# back: 1 2, typed at once, key 12 above the 4.
e2e_start_rpn
keys Escape
keys 3 Return 4 asterisk
keys f 0 5
keys 2 plus 2 minus 3 slash
e2e_open_menu f
keys Escape
keys 1 2
e2e_exit_through_menu
quiet_log "the main-row run"
grep -qx 'RegS5=1.200000e+01' "$profile" || { state; fail "3 Return 4 * did not give 12"; }
grep -qx 'EntryMode=1' "$profile" && grep -qx 'Integer=12' "$profile" ||
    { state; fail "1 2 typed after Alt+F, Escape did not key 12"; }
grep -qx 'RegY=4.000000e+00' "$profile" || { state; fail "2 + 2 - 3 / did not give 4"; }
echo "boxes, menus, held keys, options and a missing start file left the state as it was;"
echo "the main row's * + - / act, and one Escape gives the keyboard back from a menu"
