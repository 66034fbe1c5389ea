#!/usr/bin/env bash
# Runs the 64-bit Setup.exe under wine64 in a fresh, temporary prefix:
#  - with a stand-in Application Manager registered under its App Paths key,
#    started from a folder whose name has spaces and which holds no Setup.Ini:
#    exit code 0, and the stand-in got the quoted path of Setup.Ini as its one
#    argument;
#  - with the key naming a program that does not exist: exit code 3;
#  - with the key removed: exit code 1.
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

# Runs Setup.exe from its folder and prints its exit code.
run_setup() {
    local code=0
    (cd "$setup_folder" && run_wine ./Setup.exe) >/dev/null 2>&1 || code=$?
    wait_for_wine
    echo "$code"
}

register() {
    run_wine reg add "$key" /ve /d "$1" /f >/dev/null 2>&1 || fail "reg add failed"
}

echo "Started: App Paths names the stand-in $stand_in_windows"
register "$stand_in_windows"
[[ ! -e "$setup_folder/Setup.Ini" ]] || fail "the folder should hold no Setup.Ini"
code="$(run_setup)"
[[ "$code" == 0 ]] || fail "exit code $code with the Application Manager registered, expected 0"
[[ -f "$received" ]] || fail "the stand-in Application Manager was not started"
mapfile -t lines < <(tr -d '\r' < "$received")
printf '  stand-in: %s\n' "${lines[@]}"
[[ "${lines[1]:-}" == "arguments: 1" ]] || fail "expected one argument, got '${lines[1]:-}'"
[[ "${lines[2]:-}" == "$expected_ini" ]] ||
    fail "expected the argument '$expected_ini', got '${lines[2]:-}'"
[[ "${lines[0]:-}" == *" \"$expected_ini\"" ]] ||
    fail "the command line does not end with the quoted path: '${lines[0]:-}'"

echo "Start fails: App Paths names a program that does not exist"
register "$(windows_path "$work/Nowhere")\\Missing.exe"
code="$(run_setup)"
[[ "$code" == 3 ]] || fail "exit code $code for a missing Application Manager, expected 3"

echo "Not found: App Paths key removed"
run_wine reg delete "$key" /f >/dev/null 2>&1 || fail "reg delete failed"
code="$(run_setup)"
[[ "$code" == 1 ]] || fail "exit code $code without the App Paths key, expected 1"

echo "PASS"
