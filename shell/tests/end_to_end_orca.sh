#!/usr/bin/env bash
# The real program with Debian's screen reader at its default settings: Orca
# on a private session bus with the AT-SPI bus, speaking through
# speech-dispatcher and espeak-ng into a null ALSA device. The keys come from
# the main row of the keyboard only; what Orca said comes from its debug log.
# Usage: end_to_end_orca.sh PATH_TO_RPN OUTPUT_FOLDER
# Exits 77 (skipped) when a program it needs is not installed.
set -euo pipefail
rpn="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher

if [[ -z "${RPN_E2E_INNER:-}" ]]; then
    for tool in orca speech-dispatcher espeak-ng script xvfb-run xdotool dbus-run-session \
        dbus-send "$launcher"; do
        command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (scripts/install-deps.sh)"; exit 77; }
    done
    [[ -d /usr/lib/speech-dispatcher-modules ]] && ls /usr/lib/speech-dispatcher-modules/sd_espeak-ng \
        >/dev/null 2>&1 || { echo "SKIP: missing speech-dispatcher-espeak-ng"; exit 77; }
    rm -rf "$out"
fi
mkdir -p "$out"

source "$here/x_session.sh"
E2E_TIMEOUT=280 e2e_in_xvfb "dbus-run-session" "$0" "$@"

# Inside the X server: a private session bus next, so that nothing reaches the
# user's own bus or screen reader.
if [[ -z "${RPN_E2E_SESSION_BUS:-}" ]]; then
    export RPN_E2E_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

# Orca, speech-dispatcher and ALSA read their settings from the home and XDG
# folders: all of them private, so the user's own configuration is never read
# nor written.
home="$out/home"
mkdir -p "$home"
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state"
export XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/no-sound-server"
export GSETTINGS_BACKEND=memory
# Every sound goes nowhere.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$home/.asoundrc"

bus_pid=""
speechd_pid=""
orca_pid=""
script_pid=""
cleanup() {
    e2e_cleanup
    # Each by the id it was started with: other screen readers of the user stay.
    [[ -n "$orca_pid" ]] && kill "$orca_pid" 2>/dev/null || true
    [[ -n "$script_pid" ]] && kill "$script_pid" 2>/dev/null || true
    [[ -n "$speechd_pid" ]] && kill "$speechd_pid" 2>/dev/null || true
    [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- what Orca said:"
    grep -a "SPEECH OUTPUT" "$log" | tail -n 40 || true
    exit 1
}

# The AT-SPI bus and its registry, as in the accessibility test.
"$launcher" --launch-immediately >"$out/at-spi.log" 2>&1 &
bus_pid=$!
for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
        grep -q 'boolean true' && break
    sleep 0.1
done

# speech-dispatcher with espeak-ng, started here so that it is ended here;
# Orca finds it at its usual socket in the private runtime folder.
speechd_conf="$XDG_CONFIG_HOME/speech-dispatcher"
cp -r /etc/speech-dispatcher "$speechd_conf"
cat >>"$speechd_conf/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "default"
DefaultModule espeak-ng
EOF
mkdir -p "$out/speechd"
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd_conf" \
    --log-dir "$out/speechd" --log-level 4 --communication-method unix_socket \
    --socket-path default >"$out/speechd.out" 2>&1 &
speechd_pid=$!

# Orca writes its debug log to its standard output, a terminal under script:
# line by line, where a plain file would get it in late blocks.
log="$out/orca.log"
: >"$log"
script -q -f -c "echo \$\$ >'$out/orca.pid'; exec orca --user-prefs '$home/orca' --debug-file /dev/stdout" \
    "$log" </dev/null >/dev/null 2>&1 &
script_pid=$!

# Waits until the log has a line after `mark` that matches the extended
# regular expression; generous, as a loaded machine may be slow.
mark=0
set_mark() { mark="$(wc -l <"$log")"; }
wait_log() {
    local pattern="$1" seconds="${2:-40}"
    for _ in $(seq 1 $((seconds * 5))); do
        tail -n +"$((mark + 1))" "$log" | grep -aqE "$pattern" && return 0
        sleep 0.2
    done
    return 1
}
# What Orca spoke after the mark, one utterance a line.
spoken() { tail -n +"$((mark + 1))" "$log" | grep -aoE "SPEECH OUTPUT: '[^']*'" | sed "s/^SPEECH OUTPUT: '//; s/'\$//"; }

wait_log "ORCA: Startup complete" 90 || fail "Orca did not start"
orca_pid="$(cat "$out/orca.pid")"

e2e_start_rpn
# The faceplate has the keyboard and Orca is on the display: the fresh zero.
wait_log "SPEECH OUTPUT: '0.000000 times ten to the 0" 60 ||
    fail "Orca did not present the display when the window took the focus"

keys() { xdotool key --clearmodifiers "$@"; }
# Presses keys, then waits until Orca says something matching the pattern
# after the mark; what it said is kept in $out/spoken-NAME.
step() {
    local name="$1" pattern="$2"
    shift 2
    set_mark
    keys "$@"
    local found=0
    wait_log "SPEECH OUTPUT: '$pattern" || found=$?
    sleep 1.5  # anything Orca would add, such as a second announcement
    spoken >"$out/spoken-$name"
    [[ "$found" -eq 0 ]] || fail "$name: Orca did not say '$pattern'"
}
# Fails unless the utterance was said exactly once in the last step.
once() {
    local name="$1" utterance="$2" count
    count="$(grep -cxF -- "$utterance" "$out/spoken-$name" || true)"
    [[ "$count" -eq 1 ]] || fail "$name: '$utterance' was said $count times"
}

seven="7.000000 times ten to the 0"
step add "$seven'" 3 Return 4 plus
once add "$seven"

step multiply "6.000000 times ten to the 0'" 2 Return 3 asterisk
once multiply "6.000000 times ten to the 0"

step divide "error: " 1 Return 0 slash
grep -qx "error: infinity" "$out/spoken-divide" || fail "1 / 0 was not read as 'error: infinity'"

step shift "F shift on'" f
once shift "F shift on"
step unshift "F shift off'" f

# Orca's own Where Am I (the numeric pad's Enter in its desktop layout): the
# reading, then the stack and the modes.
step where_am_i "Y 6.000000 times ten to the 0, Z 7.000000 times ten to the 0" KP_Enter
reading_line="$(grep -n "^error: infinity\$\|^9.999999 times ten to the 99\$" "$out/spoken-where_am_i" | head -n 1 | cut -d: -f1)"
stack_line="$(grep -n "^Y 6.000000" "$out/spoken-where_am_i" | head -n 1 | cut -d: -f1)"
[[ -n "$reading_line" && "$reading_line" -lt "$stack_line" ]] ||
    fail "Where Am I did not say the reading before the stack"
grep -q "SCI 6, degrees" "$out/spoken-where_am_i" || fail "Where Am I did not say the modes"

# A menu opened and closed by keys gives the keyboard back to the faceplate.
keys alt+f
sleep 1
step menu "12'" Escape 1 2
e2e_exit_through_menu
grep -qx 'RegZ=6.000000e+00' "$out/RPN.conf" || fail "2 Return 3 asterisk did not leave 6"
grep -qx 'RegT=7.000000e+00' "$out/RPN.conf" || fail "3 Return 4 plus did not leave 7"
grep -qx 'Integer=12' "$out/RPN.conf" || fail "the digits after the menu are not in the entry"
echo "Orca spoke the results, the shift and Where Am I"
