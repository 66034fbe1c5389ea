#!/usr/bin/env bash
# A tap on a key with clicks on plays the click, heard where a desktop's sound
# goes: first through a sound server (a private one whose sink plays nowhere,
# read back through its monitor), then, with no sound server, through ALSA's
# default device (here ALSA's file plugin, which keeps every sample). The
# click module is loaded only at the first click, and nothing is printed.
# Usage: end_to_end_click.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"
wave="$here/../resources/click.wav"

source "$here/x_session.sh"
source "$here/private_sound_server.sh"
e2e_in_xvfb "pulseaudio parec python3" "$0" "$@"
work="$(mktemp -d)"
recorder=""
finish() {
    [[ -n "$recorder" ]] && kill "$recorder" 2>/dev/null || true
    sound_server_stop
    e2e_cleanup
    rm -rf "$work" 2>/dev/null || true
}
trap finish EXIT
fail() { echo "FAIL: $*"; exit 1; }
# A runtime folder of the test's own: Qt has nothing to report about it.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# Clicks on (the profile keeps them from the run before), then a tap on the 4
# key, which the entry keeps (the number keyed so far is given); fails unless
# the module is loaded after the tap and not before.
# Usage: tap_with_clicks EXPECTED_ENTRY
tap_with_clicks() {
    e2e_start_rpn
    if ! grep -qx 'bAudibleClicks=1' "$profile" 2>/dev/null; then
        e2e_open_menu f
        xdotool key --clearmodifiers a
        sleep 0.4
    fi
    ! grep -q librpn-click "/proc/$pid/maps" || fail "the click module was loaded before a click"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" "$(($(e2e_face_left 240) + 99))" "$((HEIGHT - 268 + 174))" click 1
    sleep 1
    grep -q librpn-click "/proc/$pid/maps" || fail "a tap with clicks on did not load the click module"
    e2e_exit_through_menu
    grep -qx "Integer=$1" "$profile" || fail "the tap did not key 4 (entry $1 expected)"
    [[ ! -s "$out/rpn.log" ]] || { cat "$out/rpn.log"; fail "rpn printed something"; }
}

# The click's samples as the file holds them (its data chunk).
python3 - "$wave" "$work/click.raw" <<'PY'
import sys, wave
with wave.open(sys.argv[1]) as w:
    assert w.getsampwidth() == 2 and w.getnchannels() == 1, "the click is 16-bit mono"
    open(sys.argv[2], "wb").write(w.readframes(w.getnframes()))
PY

# Through the sound server: its sink's monitor, recorded from before the start.
sound_server_start "$work/server"
parec -d clicks.monitor --raw --format=s16le --rate=22050 --channels=1 >"$work/heard.raw" &
recorder=$!
sleep 0.5
tap_with_clicks 4
sleep 0.3
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=""
python3 - "$work/heard.raw" <<'PY' || fail "no click reached the sound server's sink"
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
peak = max((abs(s) for s in samples), default=0)
print(f"  sound server: {len(samples)} samples recorded from the sink, peak {peak}")
sys.exit(0 if peak > 1000 else 1)
PY
sound_server_stop

# Without a sound server: ALSA's default device, a file.
export PULSE_SERVER="unix:$work/no-sound-server"
export HOME="$work/home"
mkdir -p "$HOME"
printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "raw" }\n' \
    "$work/alsa.raw" >"$HOME/.asoundrc"
tap_with_clicks 44
[[ -s "$work/alsa.raw" ]] || fail "no click reached ALSA's default device"
size="$(stat -c %s "$work/click.raw")"
cmp -s -n "$size" "$work/click.raw" "$work/alsa.raw" ||
    fail "ALSA's device did not receive the click's samples as they are"
echo "  ALSA: the device received the click's $((size / 2)) samples unchanged"
echo PASS
