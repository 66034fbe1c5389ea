#!/usr/bin/env bash
# The real program under Xvfb at the desktop scale 2 (QT_SCALE_FACTOR=2): its
# window is exactly twice the size it has at scale 1 in device pixels, taps at
# device pixels work the keys (3 ENTER 4 + gives 7), and a screenshot of the
# sharp window is left in the output folder.
# Usage: end_to_end_scaled.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"

E2E_SCREEN="1280x1024x24"
source "$(dirname "$0")/x_session.sh"
e2e_in_xvfb "import" "$0" "$@"
trap e2e_cleanup EXIT

size_at_scale() {
    export QT_SCALE_FACTOR="$1"
    e2e_start_rpn
    eval "$(xdotool getwindowgeometry --shell "$window")"
    sizes+=("$WIDTH" "$HEIGHT")
}

sizes=()
size_at_scale 1
e2e_exit_through_menu
e2e_cleanup
size_at_scale 2
if [[ "${sizes[2]}" -ne $((2 * sizes[0])) || "${sizes[3]}" -ne $((2 * sizes[1])) ]]; then
    echo "FAIL: ${sizes[0]}x${sizes[1]} at scale 1 but ${sizes[2]}x${sizes[3]} at scale 2"
    exit 1
fi

# The faceplate fills the window's bottom 536 device pixels, 480 wide and
# centred under the bars.
top=$((HEIGHT - 536))
left="$(e2e_face_left 480)"
tap() {  # centre of a key rectangle, in faceplate pixels
    xdotool mousemove --window "$window" "$((left + 2 * $1))" "$((top + 2 * $2))" click 1
    sleep 0.2
}
tap 177 211   # 3
tap 60 229    # ENTER
tap 99 174    # 4
tap 216 248   # +
sleep 0.5
import -window "$window" "$out/rpn-window-scale2.png"

e2e_exit_through_menu
if grep -qx 'RegX=7.000000e+00' "$profile"; then
    echo "${sizes[0]}x${sizes[1]} at scale 1, ${sizes[2]}x${sizes[3]} at scale 2;" \
        "X = 7; screenshot: $out/rpn-window-scale2.png"
else
    echo "FAIL: RegX in the profile is not 7.000000e+00:"
    grep '^Reg[XY]=' "$profile" || true
    exit 1
fi
