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

if [[ -z "${RPN_E2E_INNER:-}" ]]; then
    for tool in xvfb-run xdotool xclip; do
        command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)"; exit 1; }
    done
    export RPN_E2E_INNER=1
    exec timeout 150 xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" "$0" "$@"
fi

config="$(mktemp -d)"
pid=""
owner=""
cleanup() {
    # Only the processes this script started.
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    [[ -n "$owner" ]] && kill "$owner" 2>/dev/null || true
    rm -rf "$config"
}
trap cleanup EXIT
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
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+v
sleep 0.5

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
status=0
wait "$pid" || status=$?
pid=""
if [[ "$status" -ne 0 ]]; then
    echo "FAIL: rpn exited with $status"
    cat "$out/rpn.log"
    exit 1
fi

[[ -f "$profile" ]] || { echo "FAIL: no profile written"; exit 1; }
cp "$profile" "$out/RPN.conf"
if grep -qx 'RegX=-1.500000e+03' "$profile" && grep -qx 'EntryMode=0' "$profile"; then
    echo "X = -1500 pasted from xclip, in the written profile"
else
    echo "FAIL: the pasted value is not in the profile:"
    grep -E '^(RegX|RegY|EntryMode)=' "$profile" || true
    exit 1
fi
