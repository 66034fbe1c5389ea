#!/usr/bin/env bash
# Requests from other programs reaching the running window on a private
# session bus, under Xvfb:
# - an Open that comes while Save State's dialog is open waits until it has
#   closed: the save writes the X the dialog was opened with, then the file
#   loads as one undo step;
# - 4,000 Opens of missing files sent at once: never more than one box at a
#   time, the files tried in the order they came, the excess counted and not
#   carried out, the memory flat, and the window answers keys afterwards;
# - `rpn FILE` with a name that is not UTF-8 opens it in the running window;
# - an Open of a 100 KB path, of something that is not a local file, or of a
#   file that is not a state file is refused with a box.
# Usage: end_to_end_requests.sh PATH_TO_RPN PATH_TO_RPN_CLI PATH_TO_BUS_OPEN_REQUESTS OUTPUT_FOLDER
set -euo pipefail
rpn="$(realpath "$1")"
rpn_cli="$(realpath "$2")"
requests="$(realpath "$3")"
out="$(realpath -m "$4")"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/x_session.sh"
e2e_in_xvfb "dbus-run-session xclip" "$0" "$@"
if [[ -z "${RPN_E2E_SESSION_BUS:-}" ]]; then
    export RPN_E2E_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

sampler=""
cleanup() {
    [[ -n "$sampler" ]] && kill "$sampler" 2>/dev/null || true
    e2e_cleanup
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    cat "$out/rpn.log" 2>/dev/null | head -n 20
    exit 1
}
keys() {
    xdotool key --clearmodifiers "$@"
    sleep 0.4
}
copied_x() {
    e2e_focus
    keys ctrl+c
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}
# The program's windows on the screen: its own and the boxes in front of it.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
wait_windows() {
    for _ in $(seq 1 100); do
        [[ "$(windows)" -eq "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}
# Return on the box in front of the window; without a window manager a new
# box does not always take the keyboard by itself.
close_box() {
    local box
    box="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" | head -n 1)"
    [[ -n "$box" ]] || return 0
    xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null || true
    for _ in $(seq 1 30); do
        [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$box" ]] && break
        sleep 0.1
    done
    sleep 0.3
    keys Return
}
# Closes the boxes of the rounds that follow one another, until none comes
# within 3 s of the last one closing.
close_boxes() {
    local rounds=0
    while ((rounds < 10)); do
        local appeared=""
        for _ in $(seq 1 30); do
            [[ "$(windows)" -ge 2 ]] && appeared=1 && break
            sleep 0.1
        done
        [[ -n "$appeared" ]] || return 0
        import -window root "$out/box-$rounds.png" 2>/dev/null || true
        close_box
        rounds=$((rounds + 1))
    done
    fail "boxes still open after ten rounds"
}
saved_x() { "$rpn_cli" --load "$1" </dev/null | sed -n 's/.*,"x":\([^,]*\),.*/\1/p'; }
rss_kb() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status"; }
# Freed memory is reused at once instead of resting in the sanitizer's
# quarantine, so that the resident size measures the program.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=1:allocator_release_to_os_interval_ms=100"
fi

"$rpn_cli" --save "$out/ninety-nine.rpn" 99 >/dev/null

echo "An Open while Save State's dialog is open"
e2e_start_rpn
keys 4 2 Return
e2e_open_menu f
keys s
timeout 30 xdotool search --sync --onlyvisible --name "^Save State File\$" >/dev/null ||
    fail "Save State's dialog did not open"
sleep 0.5
# The bus answers at once although the dialog is open.
timeout 10 "$requests" 1 "file://$out/ninety-nine.rpn" >/dev/null ||
    fail "the Open was not answered while the dialog was open"
sleep 0.5
rm -f "$out/saved.rpn"
xdotool type --delay 20 "$out/saved.rpn"
keys Return
sleep 0.5
[[ "$(saved_x "$out/saved.rpn")" == "42" ]] ||
    fail "Save State wrote X = $(saved_x "$out/saved.rpn"), not the 42 it was opened at"
[[ "$(copied_x)" == "99" ]] || fail "the Open was not carried out once the dialog closed"
keys ctrl+z
[[ "$(copied_x)" == "42" ]] || fail "Ctrl+Z after the Open did not bring back 42"
echo "the save wrote 42; the Open loaded 99 after the dialog closed, Ctrl+Z gave 42 back"

echo "4,000 Opens of missing files at once"
# One missing file first, so that the box's code and pictures are in memory.
"$requests" 1 "file://$out/warm-up.rpn" >/dev/null
wait_windows 2 || fail "no box for a missing file"
close_box
wait_windows 1 || fail "the box of a missing file did not close"
logged="$(wc -l <"$out/rpn.log")"
before="$(rss_kb)"
# Counts the windows while the flood runs; the most seen is kept.
(
    most=0
    while :; do
        now="$(windows)"
        ((now > most)) && most=$now && echo "$most" >"$out/most-windows"
        sleep 0.05
    done
) &
sampler=$!
start=$(date +%s%3N)
timeout 60 "$requests" 4000 "file://$out/missing-%n.rpn" >"$out/flood.txt" ||
    fail "not every Open was answered: $(cat "$out/flood.txt")"
took=$(($(date +%s%3N) - start))
sleep 1
kill "$sampler"
sampler=""
[[ "$(cat "$out/most-windows")" -le 2 ]] ||
    fail "$(cat "$out/most-windows") windows at once: more than one box"
# Each round's box closed with Return; the next round's follows.
close_boxes
sleep 1
after="$(rss_kb)"
tail -n "+$((logged + 1))" "$out/rpn.log" | grep -o 'missing-[0-9]*\.rpn: cannot open' | sed 's/missing-\([0-9]*\).*/\1/' \
    >"$out/tried.txt"
tried="$(wc -l <"$out/tried.txt")"
# A round takes at most 100 waiting requests; a few rounds ran while the
# requests came, the rest were dropped.
[[ "$tried" -ge 1 && "$tried" -le 400 ]] || fail "$tried of the 4,000 files were tried"
[[ "$(head -n 1 "$out/tried.txt")" == 1 ]] && sort -n -c "$out/tried.txt" 2>/dev/null &&
    [[ "$(sort -u "$out/tried.txt" | wc -l)" -eq "$tried" ]] ||
    fail "the files were not tried in the order sent, each once"
e2e_focus
keys 7 Return
shown="$(copied_x)"
import -window root "$out/after-flood.png" 2>/dev/null || true
[[ "$shown" == "7" ]] || fail "the window does not answer keys after the flood (X is $shown)"
grew=$((after - before))
((grew < 10240)) || fail "the resident size grew by $grew kB"
echo "answered in $took ms; at most one box at a time; $tried files tried in order,"
echo "the rest counted and dropped; the resident size grew by $grew kB; the window answers keys"

echo "A file name that is not UTF-8"
latin1="$out/caf"$'\xe9'".rpn"
"$rpn_cli" --save "$latin1" 77 >/dev/null
status=0
timeout 10 "$rpn" "$latin1" >"$out/second-latin1.log" 2>&1 || status=$?
[[ "$status" -eq 0 ]] || fail "rpn with a Latin-1 name ended with status $status"
sleep 0.5
[[ "$(windows)" -eq 1 ]] || fail "the Latin-1 name was not opened (a box or a second window)"
[[ "$(copied_x)" == "77" ]] || fail "the running window did not load the Latin-1 name's X = 77"
echo "rpn caf\\xe9.rpn loaded X = 77 into the running window"

echo "Opens that are refused"
long="$(head -c 100000 /dev/zero | tr '\0' 'x')"
for uri in "file:///$long.rpn" "https://example.org/state.rpn"; do
    timeout 10 "$requests" 1 "$uri" >/dev/null || fail "the Open of ${uri:0:30}... was not answered"
    wait_windows 2 || fail "no box for the Open of ${uri:0:30}..."
    import -window root "$out/refused-${uri:0:4}.png" 2>/dev/null || true
    close_box
    wait_windows 1 || fail "the box for ${uri:0:30}... did not close"
done
[[ "$(copied_x)" == "77" ]] || fail "a refused Open changed X"
echo "a 100 KB path and a web address each gave a box; X stayed 77"

echo "Opens of files that are not state files"
mkdir -p "$out/foreign"
cp "$here/../../README.md" "$out/foreign/README.md"
cp "$(find "$here/../resources" -name '*.png' | head -n 1)" "$out/foreign/picture.png"
cp "$rpn_cli" "$out/foreign/rpn-cli"
for file in "$out/foreign"/*; do
    before="$(sha256sum <"$file")"
    timeout 10 "$requests" 1 "file://$file" >/dev/null || fail "the Open of $file was not answered"
    wait_windows 2 || fail "no box for the Open of $file"
    close_box
    wait_windows 1 || fail "the box for $file did not close"
    [[ "$(sha256sum <"$file")" == "$before" ]] || fail "the Open changed $file"
done
[[ "$(copied_x)" == "77" ]] || fail "the Open of a file that is not a state file changed X"
echo "a README, a picture and a program each gave a box, unchanged; X stayed 77"

e2e_exit_through_menu
echo PASS
