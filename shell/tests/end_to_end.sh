#!/usr/bin/env bash
# The real program under Xvfb: taps 3 ENTER 4 + on the faceplate, types 2 and
# the keypad's multiply key, leaves through File > Exit by keyboard, and finds
# X = 14 in the profile it wrote. Leaves a screenshot in the output folder.
# Usage: end_to_end.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"

source "$(dirname "$0")/x_session.sh"
e2e_in_xvfb "import" "$0" "$@"
trap e2e_cleanup EXIT
e2e_start_rpn

# The faceplate fills the window's bottom 268 pixels, below the bars, 240
# pixels wide and centred under them.
eval "$(xdotool getwindowgeometry --shell "$window")"
top=$((HEIGHT - 268))
left="$(e2e_face_left 240)"
tap() {  # centre of a key rectangle, in faceplate pixels
    xdotool mousemove --window "$window" "$((left + $1))" "$((top + $2))" click 1
    sleep 0.2
}
tap 177 211   # 3
tap 60 229    # ENTER
tap 99 174    # 4
tap 216 248   # +
xdotool key --window "$window" --clearmodifiers 2 KP_Multiply
sleep 0.5
import -window "$window" "$out/rpn-window.png"

e2e_exit_through_menu
if grep -qx 'RegX=1.400000e+01' "$profile"; then
    echo "X = 14 in the written profile; screenshot: $out/rpn-window.png"
else
    echo "FAIL: RegX in the profile is not 1.400000e+01:"
    grep '^Reg[XY]=' "$profile" || true
    exit 1
fi
