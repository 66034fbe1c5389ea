#!/usr/bin/env bash
# The real program under Xvfb: taps 3 ENTER 4 + on the faceplate, types 2 and
# the keypad's multiply key, leaves through File > Exit by keyboard, and finds
# X = 14 in the profile it wrote. Leaves a screenshot in the output folder.
# Usage: end_to_end.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"

if [[ -z "${RPN_E2E_INNER:-}" ]]; then
    for tool in xvfb-run xdotool import; do
        command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)"; exit 1; }
    done
    export RPN_E2E_INNER=1
    exec timeout 150 xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" "$0" "$@"
fi

config="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$config"' EXIT
export XDG_CONFIG_HOME="$config"
profile="$config/Local AppWizard-Generated Applications/RPN.conf"

# libxkbcommon-x11 hands strndup X atom names that carry no terminating zero,
# which is valid for strndup but trips AddressSanitizer's strict string checks.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
"$rpn" >"$out/rpn.log" 2>&1 &
pid=$!

window="$(timeout 60 xdotool search --sync --onlyvisible --name "^Zoq's RPN\$" | head -n 1)"
[[ -n "$window" ]] || { echo "FAIL: the window did not appear"; exit 1; }
# Without a window manager the window does not take the focus by itself.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5

# The faceplate fills the window's bottom-left 240 x 268 pixels, below the bars.
eval "$(xdotool getwindowgeometry --shell "$window")"
top=$((HEIGHT - 268))
tap() {  # centre of a key rectangle, in faceplate pixels
    xdotool mousemove --window "$window" "$1" "$((top + $2))" click 1
    sleep 0.2
}
tap 177 211   # 3
tap 60 229    # ENTER
tap 99 174    # 4
tap 216 248   # +
xdotool key --window "$window" --clearmodifiers 2 KP_Multiply
sleep 0.5
import -window "$window" "$out/rpn-window.png"

xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key --clearmodifiers x
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program did not end through File > Exit"
    exit 1
fi
wait "$pid" || { echo "FAIL: rpn exited with $?"; cat "$out/rpn.log"; exit 1; }

[[ -f "$profile" ]] || { echo "FAIL: no profile written"; exit 1; }
cp "$profile" "$out/RPN.conf"
if grep -qx 'RegX=1.400000e+01' "$profile"; then
    echo "X = 14 in the written profile; screenshot: $out/rpn-window.png"
else
    echo "FAIL: RegX in the profile is not 1.400000e+01:"
    grep '^Reg[XY]=' "$profile" || true
    exit 1
fi
