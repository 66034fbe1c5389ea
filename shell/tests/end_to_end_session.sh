#!/usr/bin/env bash
# Two starts of the real program with the same home, under Xvfb.
#
# On a private D-Bus session: a second rpn hands its start to the running one
# and ends with status 0, leaving one window (the time it took is printed); `rpn FILE` loads the
# file into the running window (its X there, and Ctrl+Z brings back the X
# before it); after File > Exit the profile holds what was stored in the
# first window.
#
# Without a session bus: a second window opens, says once that it will not
# keep the settings, and closed last it does not overwrite what the first
# one wrote, in the profile or in the trail.
#
# Also: a profile at the old place is taken over at the first start and left
# there, and the new file is written at exit; and the bus starts rpn by its
# name, as the desktop starts the D-Bus activatable entry.
# Usage: end_to_end_session.sh PATH_TO_RPN PATH_TO_RPN_CLI OUTPUT_FOLDER
set -euo pipefail
rpn="$(realpath "$1")"
rpn_cli="$2"
out="$(realpath -m "$3")"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/x_session.sh"
e2e_in_xvfb "dbus-run-session dbus-send xclip" "$0" "$@"

second=""
cleanup() {
    e2e_cleanup
    [[ -n "$second" ]] && kill "$second" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for log in "$out"/*.log; do
        echo "--- $log"
        cat "$log"
    done
    exit 1
}
keys() {
    xdotool key --clearmodifiers "$@"
    sleep 0.4
}
value() { sed -n "s/^$1=//p" "$profile"; }
# X as Ctrl+C puts it on the clipboard.
copied_x() {
    e2e_focus
    keys ctrl+c
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}
visible_windows() { xdotool search --onlyvisible --name "^Zoq's RPN\$" 2>/dev/null | wc -l; }
now_ms() { date +%s%3N; }

"$rpn_cli" --save "$out/file.rpn" 42 >/dev/null

if [[ -z "${RPN_E2E_SESSION_BUS:-}" ]]; then
    # The part without a bus runs first, in this process: the address names
    # nothing, as on a system without a session bus.
    echo "Without a session bus"
    export XDG_STATE_HOME="$out/state"
    rm -rf "$XDG_STATE_HOME"
    trail="$XDG_STATE_HOME/zoqrpn/trail.tsv"
    e2e_start_rpn
    first_window="$window"
    keys 1 1 1 f 0 1
    second_log="$out/second-without-bus.log"
    "$rpn" >"$second_log" 2>&1 &
    second=$!
    # Its window and the box saying that it will not keep the settings.
    for _ in $(seq 1 100); do
        [[ "$(xdotool search --onlyvisible --pid "$second" 2>/dev/null | wc -l)" -ge 2 ]] && break
        sleep 0.1
    done
    [[ "$(xdotool search --onlyvisible --pid "$second" | wc -l)" -ge 2 ]] ||
        fail "the second window did not open with its warning"
    grep -q "another calculator window uses these settings" "$second_log" ||
        fail "the second window did not say on stderr that it leaves the settings alone"
    import -window root "$out/second-window-warning.png" 2>/dev/null || true
    # OK on the warning, which has the focus; then STO 1 = 222 in the second
    # window, and File > Exit in the first, then the second.
    keys Return
    [[ "$(xdotool search --onlyvisible --pid "$second" | wc -l)" -eq 1 ]] ||
        fail "the warning did not close with Return"
    window="$(xdotool search --onlyvisible --pid "$second" | head -n 1)"
    e2e_focus
    keys 2 2 2 f 0 1
    window="$first_window"
    e2e_focus
    e2e_exit_through_menu
    [[ "$(value RegS1)" == "1.110000e+02" ]] || fail "the first window did not write STO 1 = 111"
    grep -q "^111 STO 1	111\$" "$trail" || fail "the first window did not keep its trail"
    trail_before="$(cat "$trail")"
    window="$(xdotool search --onlyvisible --pid "$second" | head -n 1)"
    pid="$second"
    second=""
    before="$(cat "$profile")"
    e2e_focus
    e2e_open_file_menu
    sleep 0.5
    xdotool key --clearmodifiers x
    wait "$pid" || fail "the second window ended with status $?"
    pid=""
    [[ "$(cat "$profile")" == "$before" ]] || fail "the second window closed last overwrote the profile"
    [[ "$(value RegS1)" == "1.110000e+02" ]] || fail "the first window's STO 1 was lost"
    [[ "$(cat "$trail")" == "$trail_before" ]] || fail "the second window closed last overwrote the trail"
    echo "the second window, closed last, left the first one's RegS1=$(value RegS1) and its trail"
    export XDG_STATE_HOME="$out/xdg-state"

    # The old place: read at the first start without the new file, left there.
    echo "A profile at the old place"
    rm -rf "$config"
    config="$(mktemp -d)"
    old="$config/Local AppWizard-Generated Applications/RPN.conf"
    mkdir -p "$(dirname "$old")"
    # The profile the first window wrote, with X = 5.
    sed 's/^RegX=.*/RegX=5.000000e+00/' "$out/RPN.conf" >"$old"
    cp "$old" "$out/old-profile.conf"
    e2e_start_rpn
    [[ "$(copied_x)" == "5" ]] || fail "X of the old profile did not come back"
    keys 7 Return
    e2e_exit_through_menu
    [[ "$(value RegX)" == "7.000000e+00" ]] || fail "the new profile does not hold X = 7"
    cmp -s "$old" "$out/old-profile.conf" || fail "the old profile was changed"
    echo "the old profile's X = 5 came back; the new one at $profile holds RegX=$(value RegX)"

    # The same test again on a private session bus, which can also start rpn
    # by its name as the desktop does for the entry: the bus's service runs
    # the program under test with a configuration folder of its own.
    export RPN_E2E_SESSION_BUS=1
    rm -rf "$config"
    config=""
    mkdir -p "$out/bus/services" "$out/activated-config"
    cat >"$out/bus/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <servicedir>$out/bus/services</servicedir>
</busconfig>
CONF
    printf '[D-BUS Service]\nName=org.zoqrpn.Calculator\nExec=/usr/bin/env XDG_CONFIG_HOME=%s %s\n' \
        "$out/activated-config" "$rpn" >"$out/bus/services/org.zoqrpn.Calculator.service"
    exec dbus-run-session --config-file="$out/bus/session.conf" -- "$0" "$@"
fi

echo "On a private session bus"
e2e_start_rpn
keys 1 1 1 f 0 1
# 111 in X and register 1, then 9 keyed over it: X is 9 before the file.
keys 9 Return
[[ "$(copied_x)" == "9" ]] || fail "X is not 9 before the second start"

start=$(now_ms)
status=0
timeout 10 "$rpn" >"$out/second-plain.log" 2>&1 || status=$?
took=$(($(now_ms) - start))
[[ "$status" -eq 0 ]] || fail "the second rpn ended with status $status"
sleep 0.5
[[ "$(visible_windows)" -eq 1 ]] || fail "$(visible_windows) windows after the second start"
# The time is a figure to read, not a limit: a loaded machine stretches it.
echo "a second rpn ended with 0 after $took ms (the aim: 2000 ms at most); one window"

start=$(now_ms)
status=0
(cd "$out" && timeout 10 "$rpn" file.rpn >"$out/second-file.log" 2>&1) || status=$?
took=$(($(now_ms) - start))
[[ "$status" -eq 0 ]] || fail "rpn file.rpn ended with status $status"
sleep 0.5
[[ "$(visible_windows)" -eq 1 ]] || fail "$(visible_windows) windows after rpn file.rpn"
[[ "$(copied_x)" == "42" ]] || fail "the running window does not show the file's X = 42"
keys ctrl+z
[[ "$(copied_x)" == "9" ]] || fail "Ctrl+Z did not bring back X = 9"
echo "rpn file.rpn ended with 0 after $took ms and loaded X = 42 into the running window;"
echo "Ctrl+Z brought back 9"

# A file that does not load: the running window says so and keeps its state.
status=0
timeout 10 "$rpn" "$out/missing.rpn" >"$out/second-missing.log" 2>&1 || status=$?
[[ "$status" -eq 0 ]] || fail "rpn missing.rpn ended with status $status"
for _ in $(seq 1 30); do
    [[ "$(xdotool search --onlyvisible --pid "$pid" | wc -l)" -ge 2 ]] && break
    sleep 0.1
done
[[ "$(xdotool search --onlyvisible --pid "$pid" | wc -l)" -ge 2 ]] ||
    fail "no message for a missing file"
grep -q "missing.rpn: cannot open the file" "$out/rpn.log" ||
    fail "the detail of the missing file is not on standard error"
import -window root "$out/missing-file-message.png" 2>/dev/null || true
keys Return
[[ "$(copied_x)" == "9" ]] || fail "a missing file changed X"

e2e_exit_through_menu
[[ "$(value RegS1)" == "1.110000e+02" ]] || fail "the profile does not hold STO 1 = 111"
echo "after File > Exit the profile holds RegS1=$(value RegS1)"

# Started by its name on the bus, as the desktop starts a D-Bus activatable
# entry: the bus waits until rpn owns the name.
reply="$(timeout 30 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.StartServiceByName string:org.zoqrpn.Calculator uint32:0 2>&1)" ||
    fail "the bus did not start rpn by its name: $reply"
pid="$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.zoqrpn.Calculator |
    sed -n 's/.*uint32 //p')"
[[ -n "$pid" ]] || fail "nothing owns org.zoqrpn.Calculator after its start"
window="$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)"
[[ -n "$window" ]] || fail "rpn started by the bus showed no window"
e2e_focus
sleep 0.5
keys 6 Return
profile="$out/activated-config/zoqrpn/rpn.conf"
# The bus's child, not this shell's: File > Exit, then its end is awaited.
e2e_open_file_menu
sleep 0.5
xdotool key --clearmodifiers x
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "rpn started by the bus did not end through File > Exit"
pid=""
[[ "$(value RegX)" == "6.000000e+00" ]] || fail "rpn started by the bus did not keep X = 6"
echo "the bus started rpn by its name; its window kept X = 6 at exit"
