#!/usr/bin/env bash
# Qt's own command-line options reach Qt: the real program under Xvfb with
# -stylesheet paints its menu bar and its About box as the style sheet says,
# starts with -reverse and -style, and with a 16 pt font from a style sheet
# grows wide enough for all five menu titles, each opening by its Alt key.
# Screenshots are left in the output folder.
# Usage: end_to_end_qt_options.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"

E2E_SCREEN="1280x1024x24"
source "$(dirname "$0")/x_session.sh"
e2e_in_xvfb "import convert xprop" "$0" "$@"
trap e2e_cleanup EXIT
status=0

# How many pixels of the picture, in the rows from TOP to BOTTOM, have exactly
# the colour HEX (#RRGGBB), and how many pixels those rows hold.
count_colour() {  # PICTURE TOP BOTTOM HEX
    local width
    width="$(identify -format '%w' "$1")"
    echo "$(convert "$1" -crop "${width}x$(($3 - $2))+0+$2" +repage txt:- | grep -c "$4" || true)" \
        "$((width * ($3 - $2)))"
}

# The style sheet of a user who wants a red menu bar and blue dialogs.
cat >"$out/red.qss" <<'EOF'
QMenuBar { background-color: rgb(255, 0, 0); }
QDialog { background-color: rgb(0, 0, 255); }
EOF
e2e_start_rpn -stylesheet "$out/red.qss"
import -window "$window" "$out/stylesheet.png"
read -r red total < <(count_colour "$out/stylesheet.png" 0 10 '#FF0000')
if ((red * 2 < total)); then
    echo "FAIL: -stylesheet: $red of the top $total pixels are red"
    status=1
fi
e2e_open_menu h
xdotool key --clearmodifiers a
about="$(timeout 20 xdotool search --sync --onlyvisible --name "^About Zoq's RPN\$" | head -n 1)"
import -window "$about" "$out/stylesheet-about.png"
read -r blue total < <(count_colour "$out/stylesheet-about.png" 0 "$(identify -format '%h' "$out/stylesheet-about.png")" '#0000FF')
if ((blue * 4 < total)); then
    echo "FAIL: -stylesheet: the About box has $blue of $total pixels blue"
    status=1
fi
xdotool key --clearmodifiers Escape
sleep 0.5
e2e_exit_through_menu
e2e_cleanup
config=""

# -reverse and -style are Qt's: the window starts (no version, no help).
e2e_start_rpn -reverse -style fusion
import -window "$window" "$out/reverse.png"
# The program's icon reaches the window once its first picture is painted,
# which a loaded machine may take a while to do. Only its first bytes are
# read: grep leaving early would cut xprop's long output with SIGPIPE.
has_icon() { [[ "$(xprop -len 16 -id "$window" _NET_WM_ICON)" == *=* ]]; }
for _ in $(seq 1 100); do
    has_icon && break
    sleep 0.1
done
if ! has_icon; then
    echo "FAIL: the window has no icon"
    status=1
fi
e2e_exit_through_menu
if grep -qE '^(Usage:|rpn [0-9]|rpn: )' "$out/rpn.log"; then
    echo "FAIL: -reverse -style fusion printed: $(cat "$out/rpn.log")"
    status=1
fi
e2e_cleanup
config=""

# A 16 pt font: every menu title in the bar, each menu opening by its Alt key.
cat >"$out/large.qss" <<'EOF'
* { font-size: 16pt; }
EOF
e2e_start_rpn -stylesheet "$out/large.qss"
import -window "$window" "$out/font16.png"
eval "$(xdotool getwindowgeometry --shell "$window")"
if ((WIDTH <= 240)); then
    echo "FAIL: with a 16 pt font the window stayed ${WIDTH} pixels wide"
    status=1
fi
for letter in f e v s r h; do
    e2e_open_menu "$letter"
    import -window root "$out/font16-menu-$letter.png"
    xdotool key --clearmodifiers Escape
    sleep 0.3
done
e2e_exit_through_menu

[[ "$status" -eq 0 ]] && echo "PASS: -stylesheet, -reverse, -style and a 16 pt font; screenshots in $out"
exit "$status"
