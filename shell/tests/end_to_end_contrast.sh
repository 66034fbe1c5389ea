#!/usr/bin/env bash
# The real program under Xvfb, its window's screenshots measured by the WCAG
# contrast formula (contrast_probe): with High Contrast on, at brightness -4,
# -2, 0, +2 and +4 and at the desktop scales 1 and 2, every display text
# reaches 7:1 against the display window and every key legend 4.5:1 against
# its key; with it off, the display keeps the handheld's colours. The View
# menu's item turns the look on, and the choice is kept for the next start.
# Prints the table of every measure.
# Usage: end_to_end_contrast.sh PATH_TO_RPN PATH_TO_CONTRAST_PROBE OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
probe="$2"
out="$3"
mkdir -p "$out"

E2E_SCREEN="1280x1024x24"
source "$(dirname "$0")/x_session.sh"
e2e_in_xvfb "import python3" "$0" "$@"
trap e2e_cleanup EXIT

# Sets KEY=VALUE pairs (KEY as GROUP/NAME) in the profile the program wrote.
set_profile() {
    python3 - "$profile" "$@" <<'EOF'
import sys
path, pairs = sys.argv[1], sys.argv[2:]
lines = open(path, encoding="utf-8").read().splitlines()
for pair in pairs:
    key, value = pair.split("=", 1)
    group, name = key.split("/", 1)
    section, start = None, None
    for i, line in enumerate(lines):
        if line.startswith("["):
            section = line.strip("[]")
            if section == group:
                start = i
            continue
        if section == group and line.split("=", 1)[0] == name:
            lines[i] = f"{name}={value}"
            break
    else:
        if start is None:
            lines += ["", f"[{group}]"]
            start = len(lines) - 1
        lines.insert(start + 1, f"{name}={value}")
open(path, "w", encoding="utf-8").write("\n".join(lines) + "\n")
EOF
}

# Shows the window as the profile holds it and measures it.
# Usage: measure NAME SCALE high|plain
status=0
measure() {
    QT_SCALE_FACTOR="$2" e2e_start_rpn
    import -window "$window" "$out/$1.png"
    e2e_exit_through_menu
    echo "== $1"
    "$probe" "$out/$1.png" "$2" "$3" | tee "$out/$1.txt" || status=1
}

# The first start writes the profile; then the state shows every text: three
# stack lines with separators, FIX 2, the F shift and the HYP prefix.
e2e_start_rpn
e2e_exit_through_menu
set_profile ZoqRPN8/RegY=1.234568e+06 ZoqRPN8/RegZ=-9.876543e-01 ZoqRPN8/RegT=4.200000e+01 \
    ZoqRPN8/RegX=3.141593e+00 ZoqRPN8/DisplayMode=FIX ZoqRPN8/DisplayPrecision=2 \
    ZoqRPN8/FunctionMode=1 ZoqRPN8/SuperMode=HYP

for scale in 1 2; do
    set_profile ZoqRPN8/Brightness=0 Window/HighContrast=false
    measure "plain-x$scale" "$scale" plain
    for level in -4 -2 0 2 4; do
        set_profile "ZoqRPN8/Brightness=$level" Window/HighContrast=true
        measure "high-x$scale-level$level" "$scale" high
    done
done

# View > High Contrast by keyboard turns the look on, and the next start keeps it.
set_profile ZoqRPN8/Brightness=0 Window/HighContrast=false
e2e_start_rpn
e2e_open_menu v
sleep 0.3
xdotool key --clearmodifiers h
sleep 0.5
import -window "$window" "$out/turned-on.png"
e2e_exit_through_menu
"$probe" "$out/turned-on.png" 1 high >"$out/turned-on.txt" ||
    { echo "FAIL: View > High Contrast did not show the high-contrast look"; status=1; }
grep -qx 'HighContrast=true' "$profile" ||
    { echo "FAIL: the choice was not kept in the profile"; status=1; }

echo "== the lowest contrast of each screenshot"
grep -H lowest "$out"/*.txt | sed "s|^$out/||; s|\.txt:lowest:||"
[[ "$status" -eq 0 ]] && echo "PASS: screenshots and tables in $out"
exit "$status"
