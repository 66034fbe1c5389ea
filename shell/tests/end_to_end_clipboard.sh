#!/usr/bin/env bash
# The real program and the X clipboard under Xvfb: 1 2 . 5 keyed and copied
# with Ctrl+C in the running program is read by xclip from another process;
# then text that xclip puts on the clipboard is pasted with Ctrl+V, and after
# File > Exit the profile holds the pasted value in X.
# Usage: end_to_end_clipboard.sh PATH_TO_RPN OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
out="$2"
mkdir -p "$out"

source "$(dirname "$0")/x_session.sh"
e2e_in_xvfb "xclip" "$0" "$@"
owner=""
cleanup() {
    e2e_cleanup
    [[ -n "$owner" ]] && kill "$owner" 2>/dev/null || true
}
trap cleanup EXIT
e2e_start_rpn

# Copy: the clipboard's owner is the running program, read from outside it.
xdotool key --window "$window" --clearmodifiers 1 2 period 5
sleep 0.3
xdotool key --clearmodifiers ctrl+c
copied=""
for _ in $(seq 1 50); do
    copied="$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)"
    [[ -n "$copied" ]] && break
    sleep 0.1
done
if [[ "$copied" != "1.250000e+01" ]]; then
    echo "FAIL: xclip read \"$copied\" from the clipboard, not 1.250000e+01"
    exit 1
fi
echo "xclip read $copied copied by rpn"

# Paste: xclip owns the clipboard and serves it (in the foreground of its own
# process, -quiet) until this script ends it.
printf '  -1.5e3xyz' | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
owner=$!
for _ in $(seq 1 50); do
    [[ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)" == "  -1.5e3xyz" ]] && break
    sleep 0.1
done
e2e_focus
xdotool key --clearmodifiers ctrl+v
sleep 0.5

e2e_exit_through_menu
if grep -qx 'RegX=-1.500000e+03' "$profile" && grep -qx 'EntryMode=0' "$profile"; then
    echo "X = -1500 pasted from xclip, in the written profile"
else
    echo "FAIL: the pasted value is not in the profile:"
    grep -E '^(RegX|RegY|EntryMode)=' "$profile" || true
    exit 1
fi
