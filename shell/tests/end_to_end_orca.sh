#!/usr/bin/env bash
# The real program with Debian's screen reader at its default settings: Orca
# on a private session bus with the AT-SPI bus, speaking through
# speech-dispatcher and espeak-ng into a null ALSA device. The keys come from
# the main row of the keyboard only; what Orca said comes from its debug log.
# Usage: end_to_end_orca.sh PATH_TO_RPN OUTPUT_FOLDER [de]
# With "de" the calculator runs under LANG=de_DE.UTF-8 and speaks German: the
# test then checks its words for a stored number and a result in SCI.
# Exits 77 (skipped) when a program it needs is not installed, or when the
# user runs an Orca of their own, which this test does not end.
set -euo pipefail
rpn="$1"
out="$2"
language="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher

if [[ -z "${RPN_E2E_INNER:-}" ]]; then
    for tool in orca speech-dispatcher espeak-ng script xvfb-run xdotool dbus-run-session \
        dbus-send "$launcher"; do
        command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (scripts/install-deps.sh)"; exit 77; }
    done
    [[ -d /usr/lib/speech-dispatcher-modules ]] && ls /usr/lib/speech-dispatcher-modules/sd_espeak-ng \
        >/dev/null 2>&1 || { echo "SKIP: missing speech-dispatcher-espeak-ng"; exit 77; }
    if [[ "$language" == de ]] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
        echo "SKIP: no de_DE.UTF-8 locale (scripts/test.sh makes it)"
        exit 77
    fi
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
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"

log="$out/orca.log"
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

e2e_start_atspi_bus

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

# Orca refuses to start beside another Orca of the same user, and the test
# never ends one it did not start: a screen reader in use stays in use.
for _ in $(seq 1 60); do
    pgrep -u "$(id -u)" -x orca >/dev/null || break
    sleep 1
done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: another Orca of this user is running"
    exit 77
fi

# Orca writes its debug log to its standard output, a terminal under script:
# line by line, where a plain file would get it in late blocks.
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
# Waits until Orca's log has been quiet for a second. Qt holds each key until
# the screen reader has answered whether it takes it, but only for 100 ms: a
# command key of Orca's pressed while it is busy reaches the calculator too.
settle() {
    local lines=-1 now
    for _ in $(seq 1 40); do
        now="$(wc -l <"$log")"
        [[ "$now" -eq "$lines" ]] && return 0
        lines="$now"
        sleep 1
    done
}
# What Orca spoke after the mark, one utterance a line.
spoken() { tail -n +"$((mark + 1))" "$log" | grep -aoE "SPEECH OUTPUT: '[^']*'" | sed "s/^SPEECH OUTPUT: '//; s/'\$//"; }

wait_log "ORCA: Startup complete" 90 || fail "Orca did not start"
orca_pid="$(cat "$out/orca.pid")"

# A program of three steps for Step, first in the Programs panel's list.
mkdir -p "$XDG_DATA_HOME/zoqrpn/programs"
printf 'PI\nSQRT\nLN\n' >"$XDG_DATA_HOME/zoqrpn/programs/apex.rpnp"

if [[ "$language" == de ]]; then
    # The calculator alone in German; Orca keeps the language it started with.
    unset LC_ALL LC_MESSAGES LANGUAGE
    export LANG=de_DE.UTF-8
fi
e2e_start_rpn
# The faceplate has the keyboard and Orca is on the display, which reads its
# fresh zero, the stack and the modes.
if [[ "$language" == de ]]; then
    wait_log "SPEECH OUTPUT: '0[.,]000000 mal zehn hoch 0; Y 0[.,]000000" 60 ||
        fail "Orca did not present the display in German when the window took the focus"
else
    wait_log "SPEECH OUTPUT: '0.000000 times ten to the 0; Y 0.000000" 60 ||
        fail "Orca did not present the display when the window took the focus"
fi
sleep 1

keys() { xdotool key --clearmodifiers "$@"; }
# A modifier and a key typed as a person types them, the modifier held a
# moment before and after: Qt holds each key event until the screen reader
# has seen it, and a chord whose four events come within a few milliseconds
# opens a menu and closes it again.
chord() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool key "$2"
    sleep 0.15
    xdotool keyup "$1"
}
e2e_open_file_menu() { chord alt f; }
# Presses keys, then waits until Orca says an utterance matching the pattern
# (an extended regular expression; Orca ends the words of an announcement
# with a full stop). What it said is kept in $out/spoken-NAME.
step() {
    local name="$1" pattern="$2"
    shift 2
    set_mark
    keys "$@"
    local found=0
    wait_log "SPEECH OUTPUT: '$pattern\\.?'" || found=$?
    sleep 2  # anything Orca would add, such as a second announcement
    spoken >"$out/spoken-$name"
    [[ "$found" -eq 0 ]] || fail "$name: Orca did not say '$pattern'"
}
# Fails unless the words were said exactly once in the last step.
once() {
    local name="$1" words="$2" count
    count="$(grep -cxF -e "$words" -e "$words." "$out/spoken-$name" || true)"
    [[ "$count" -eq 1 ]] || fail "$name: '$words' was said $count times"
}

if [[ "$language" == de ]]; then
    step store "gespeichert in 3" 7 f 0 3
    once store "gespeichert in 3"
    step half "5 mal zehn hoch minus 1" 1 Return 2 slash
    once half "5 mal zehn hoch minus 1"
    echo "PASS: Orca spoke the calculator's German words"
    exit 0
fi

# The braille line follows the display: after a result it shows the new X,
# and still does after Orca's flash of the spoken result has gone.
step braille "9" 5 Return 4 plus
once braille "9"
sleep 6
braille_now="$(grep -a "BRAILLE LINE:" "$log" | tail -n 1)"
[[ "$braille_now" == *"Display 9.000000 times ten to the 0"* ]] ||
    fail "6 s after the result the braille line is: $braille_now"

# A result is said as the number, not the display's padding.
step add "7" 3 Return 4 plus
once add "7"
! grep -q "times ten to the 0" "$out/spoken-add" || fail "add: the padding was said"

step multiply "6" 2 Return 3 asterisk
once multiply "6"

step shift "F shift on" f
once shift "F shift on"
step unshift "F shift off" f

step divide "error: [a-z ]+" 1 Return 0 slash
once divide "error: infinity"

# Orca's own Where Am I, the numeric pad's Enter in its desktop layout: the
# reading as the display shows it, then the stack and the modes.
settle
six="6.000000 times ten to the 0"
seven="7.000000 times ten to the 0"
step where_am_i "error: infinity; Y $six, Z $seven, T [^;]*; SCI 6, degrees" KP_Enter

# A menu opened by keys says its name, and closed again gives the keyboard
# back to the faceplate: the digits typed straight after Escape act.
set_mark
chord alt f
wait_log "SPEECH OUTPUT: 'File menu" || fail "Alt+F did not say 'File menu'"
step menu "12" Escape 1 2
once menu "12"

# The point typed is said as a word, not taken for the end of a sentence.
step point "12 point" period
once point "12 point"
# STO 3 says where the number went.
step store "stored in 3" f 0 3
once store "stored in 3"
! grep -qi "off" "$out/spoken-store" || fail "store: Orca said 'off': $(cat "$out/spoken-store")"
step half "5 times ten to the minus 1" 1 Return 2 slash
once half "5 times ten to the minus 1"

# The STO menu is a menu of the bar, named, and its items are read as its own:
# the window's frame is no part of them.
settle
set_mark
chord alt s
wait_log "SPEECH OUTPUT: 'STO menu" || fail "Alt+S did not say 'STO menu'"
step sto_item "STO 0: [^']*" Down
tail -n +"$((mark + 1))" "$log" | grep -a "SPEECH OUTPUT" | grep -aq "frame" &&
    fail "the STO menu's item was said with the frame"
keys Escape
settle

# Alt and a letter typed as one quick chord, as braille keyboards and
# scripts type it, opens the menu every time.
menu_shown() { [[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge 2 ]]; }
opened=0
for _ in $(seq 1 10); do
    xdotool key alt+f
    for _ in $(seq 1 30); do
        menu_shown && break
        sleep 0.1
    done
    # Still open a moment later: a menu that closes again at once is no menu.
    sleep 0.5
    menu_shown && opened=$((opened + 1))
    keys Escape
    sleep 0.5
done
[[ "$opened" -eq 10 ]] || fail "xdotool key alt+f opened File $opened times in 10"

# Help > Keyboard is a table read a row at a time: Down says the next key
# and its shifted function, in words, and nothing of the other rows.
set_mark
chord alt h
wait_log "SPEECH OUTPUT: 'Help menu" || fail "Alt+H did not say 'Help menu'"
keys k
wait_log "SPEECH OUTPUT: 'table with [0-9]+ rows 4 columns" || fail "Help > Keyboard has no table"
settle
step keyboard_row "[^']*common logarithm[^']*" Down
grep -aqE "sine|inverse|EEX|enter exponent" "$out/spoken-keyboard_row" &&
    fail "Down read more than one row: $(cat "$out/spoken-keyboard_row")"
keys Escape
# Without a window manager the window may miss the focus coming back from the
# box, and with it its menus' shortcuts, until the focus leaves and returns.
sleep 0.5
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ {print $4}')"
sleep 0.3
e2e_focus
settle

# Flat review (the numeric pad's 9 in Orca's desktop layout, next line) reads
# the keys by name.
settle
step review_line "[^']*sine cosine tangent[^']*" KP_Page_Up
# ENTER is one key, two rows high: its own line between the keys of its
# upper row and those beside its lower half, which is no key of its own.
step review_enter "enter" KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up
grep -aqx "last x" "$out/spoken-review_enter" || fail "review_enter: 'last x' was not its own line"
step review_row "one two three minus" KP_Page_Up
step review_below "F shift zero point backspace plus" KP_Page_Up

# The trail: Ctrl+T shows it and says so, the keyboard staying on the
# faceplate; F6 goes in, heard as the trail and its newest line (1 Return 2 /
# above), each once; Escape comes back; the Menu key opens the display's copy
# menu, heard from its first item; Ctrl+T hides the trail and says so.
chord_step() {  # chord_step NAME PATTERN MODIFIER KEY
    set_mark
    chord "$3" "$4"
    local found=0
    wait_log "SPEECH OUTPUT: '$2\\.?'" || found=$?
    sleep 2
    spoken >"$out/spoken-$1"
    [[ "$found" -eq 0 ]] || fail "$1: Orca did not say '$2'"
}
settle
chord_step trail_shown "Trail shown" ctrl t
once trail_shown "Trail shown"
step trail_enter "2 divide, 0.5" F6
once trail_enter "2 divide, 0.5"
grep -aq "^Trail" "$out/spoken-trail_enter" ||
    fail "entering the trail did not say its name: $(cat "$out/spoken-trail_enter")"
keys Escape
settle
step copy_menu "Copy X" Menu
keys Escape
settle
chord_step trail_hidden "Trail hidden" ctrl t
once trail_hidden "Trail hidden"

# The Programs panel: Ctrl+E shows it and says so, on the first program;
# its Step button (Alt+T) does one step at a time, each said by its name and
# the result.
settle
chord_step programs_shown "Programs shown" ctrl e
settle
chord_step step_pi "PI, [^']+" alt t
chord_step step_sqrt "SQRT, [^']+" alt t
chord_step step_ln "LN, [^']+" alt t
# Stop ends the stepped run; each step was an undo step of its own.
settle
chord alt o
for _ in 1 2 3; do
    chord ctrl z
    sleep 0.5
done
settle
chord_step programs_hidden "Programs hidden" ctrl e

# Orca ends first: Qt holds each key for a screen reader until it answers,
# and a key still held when the program ends is never freed. The program has
# seen a screen reader, so File > Exit is typed at a person's pace still.
kill "$orca_pid"
for _ in $(seq 1 100); do
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done
orca_pid=""
sleep 1
e2e_exit_through_menu
# The error in X gave way to the entry: 6 and 7 are still below it.
grep -qx "RegX=5.000000e-01" "$out/RPN.conf" || fail "1 Return 2 slash did not leave 0.5"
grep -qx "RegS3=1.200000e+01" "$out/RPN.conf" || fail "the digits typed after the menu were not stored in 3"
# The words went through the synthesizer to the (null) sound device.
grep -q "Sent to audio" "$out/speechd/speech-dispatcher.log" ||
    fail "speech-dispatcher sent nothing to the sound device"
echo "Orca spoke each result once and briefly, the shift, the error, the point, STO, Where Am I, the menus by name, a row of the keyboard help, the keys in flat review and three program steps by name; Alt+F opened File 10 of 10"
