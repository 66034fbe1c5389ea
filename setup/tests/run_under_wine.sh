#!/usr/bin/env bash
# Runs the 64-bit Setup.exe under wine64 in a fresh, temporary prefix, from a
# folder whose name has spaces and which holds no Setup.Ini, and checks its exit
# code, the message boxes it shows and what it writes to the debugger:
#  - a stand-in Application Manager registered under its App Paths key: exit 0,
#    no box, the stand-in got the quoted path of Setup.Ini as its one argument;
#  - the key naming a program that does not exist: exit 3, "Unable to Launch";
#  - the key's value longer than the path buffer: exit 2, "Unable to find";
#  - the key removed: exit 1, "Unable to find".
# The debugger output ("Launching ", the path, " ", the parameter, a line feed)
# comes before the start is attempted, so exits 0 and 3 have it and 1 and 2 do
# not. Wine shows the debugger output on its debugstr channel, and the message
# boxes' owner, text, caption and type through its relay trace of MessageBoxA.
# No display is set, so the error boxes return at once instead of waiting.
#
# Usage: run_under_wine.sh <Setup.exe (x86_64)> <AppManagerStandIn.exe (x86_64)>
set -euo pipefail

setup_exe="$(realpath "$1")"
stand_in_exe="$(realpath "$2")"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
key='HKLM\software\Microsoft\Windows\CurrentVersion\App Paths\CEAppMgr.exe'

if [[ ! -x "$wine" || ! -x "$wineserver" ]]; then
    echo "FAIL: $wine or $wineserver is missing (Debian package wine64; run scripts/install-deps.sh)" >&2
    exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/setup-wine.XXXXXX")"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
# No Mono or Gecko: there is nothing to download them from, and the launcher
# needs neither.
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
unset DISPLAY WAYLAND_DISPLAY

cleanup() {
    "$wineserver" -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every wine call gets a bound, so that a box that does wait after all (or a
# hung prefix) fails the test instead of stalling it.
run_wine() {
    timeout 300 "$wine" "$@"
}

wait_for_wine() {
    timeout 120 "$wineserver" -w || fail "wine processes still running after 120 s"
}

echo "Creating the wine prefix in $WINEPREFIX"
run_wine wineboot --init >/dev/null 2>&1 || fail "wineboot could not create the prefix"
wait_for_wine

setup_folder="$work/Setup Folder With Spaces"
stand_in_folder="$work/Stand In"
mkdir -p "$setup_folder" "$stand_in_folder"
cp "$setup_exe" "$setup_folder/Setup.exe"
cp "$stand_in_exe" "$stand_in_folder/AppManagerStandIn.exe"
received="$stand_in_folder/received.txt"

windows_path() {
    run_wine winepath -w "$1" 2>/dev/null | tr -d '\r'
}
stand_in_windows="$(windows_path "$stand_in_folder/AppManagerStandIn.exe")"
expected_ini="$(windows_path "$setup_folder")\\Setup.Ini"

register() {
    run_wine reg add "$key" /ve /d "$1" /f >/dev/null 2>&1 || fail "reg add failed"
}

# The relay trace follows only the message box call.
run_wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d user32.MessageBoxA /f \
    >/dev/null 2>&1 || fail "reg add RelayInclude failed"

# Runs Setup.exe from its folder; sets `code`, `boxes` (one line per message
# box: text|caption) and `debug_output` (the pieces written to the debugger,
# one per line, as wine escapes them).
run_traced_setup() {
    local log="$work/wine.log"
    code=0
    (cd "$setup_folder" && WINEDEBUG=-all,+relay,+debugstr run_wine ./Setup.exe) \
        >/dev/null 2>"$log" || code=$?
    wait_for_wine
    # No owner window (0) and MB_OK (0).
    boxes="$(sed -n 's/^.*:Call user32\.MessageBoxA(0*,[0-9a-f]* "\(.*\)",[0-9a-f]* "\(.*\)",0*) ret=.*$/\1|\2/p' "$log")"
    debug_output="$(sed -n 's/^.*:debugstr:OutputDebugStringA "\(.*\)"$/\1/p' "$log")"
    if grep -q 'Call user32\.MessageBoxA' "$log" && [[ -z "$boxes" ]]; then
        grep 'Call user32\.MessageBoxA' "$log" >&2
        fail "a message box with an owner window or other buttons than OK"
    fi
}

# A text as wine's debug channels print it: backslashes and quotes escaped.
escaped() {
    local text="${1//\\/\\\\}"
    printf '%s' "${text//\"/\\\"}"
}

# expect_run CASE CODE BOX_TEXT DEBUG_FILE: BOX_TEXT empty for no box,
# DEBUG_FILE empty for no debugger output.
expect_run() {
    local what="$1" want_code="$2" want_box="$3" want_file="$4"
    run_traced_setup
    [[ "$code" == "$want_code" ]] || fail "$what: exit code $code, expected $want_code"
    local want_boxes=""
    [[ -n "$want_box" ]] && want_boxes="$want_box|Error"
    [[ "$boxes" == "$want_boxes" ]] ||
        fail "$what: message boxes '$boxes', expected '$want_boxes'"
    local want_debug=""
    if [[ -n "$want_file" ]]; then
        want_debug="$(printf '%s\n' "Launching " "$(escaped "$want_file")" " " \
            "$(escaped "\"$expected_ini\"")" '\n')"
    fi
    [[ "$debug_output" == "$want_debug" ]] ||
        fail "$what: debugger output"$'\n'"$debug_output"$'\n'"expected"$'\n'"$want_debug"
    printf '  exit %s, box: %s\n' "$code" "${boxes:-none}"
    [[ -z "$debug_output" ]] || sed 's/^/  debugger: /' <<<"$debug_output"
}

not_found="Unable to find Application Manager for PocketPC Applications"
launch_failed="Unable to Launch Application Manager for PocketPC Applications"

echo "Started: App Paths names the stand-in $stand_in_windows"
register "$stand_in_windows"
[[ ! -e "$setup_folder/Setup.Ini" ]] || fail "the folder should hold no Setup.Ini"
expect_run "started" 0 "" "$stand_in_windows"
[[ -f "$received" ]] || fail "the stand-in Application Manager was not started"
mapfile -t lines < <(tr -d '\r' < "$received")
printf '  stand-in: %s\n' "${lines[@]}"
[[ "${lines[1]:-}" == "arguments: 1" ]] || fail "expected one argument, got '${lines[1]:-}'"
[[ "${lines[2]:-}" == "$expected_ini" ]] ||
    fail "expected the argument '$expected_ini', got '${lines[2]:-}'"
[[ "${lines[0]:-}" == *" \"$expected_ini\"" ]] ||
    fail "the command line does not end with the quoted path: '${lines[0]:-}'"

echo "Start fails: App Paths names a program that does not exist"
missing="$(windows_path "$work/Nowhere")\\Missing.exe"
register "$missing"
expect_run "start fails" 3 "$launch_failed" "$missing"

echo "Value does not fit: a path longer than the 261-byte buffer"
register "C:\\$(printf 'a%.0s' {1..300})\\CEAppMgr.exe"
expect_run "value too long" 2 "$not_found" ""

echo "Not found: App Paths key removed"
run_wine reg delete "$key" /f >/dev/null 2>&1 || fail "reg delete failed"
expect_run "key removed" 1 "$not_found" ""

echo "PASS"
