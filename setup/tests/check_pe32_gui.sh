#!/usr/bin/env bash
# Checks that the given Setup.exe is a 32-bit Windows program of the graphical
# subsystem that imports no DLL beyond those every Windows has (the C and C++
# runtimes are linked in).
#
# Usage: check_pe32_gui.sh <Setup.exe>
set -euo pipefail
exe="$1"

kind="$(file -b "$exe")"
echo "file: $kind"
if [[ "$kind" != "PE32 executable (GUI) Intel 80386"* ]]; then
    echo "FAIL: expected a PE32 executable (GUI) for Intel 80386" >&2
    exit 1
fi

status=0
while read -r dll; do
    echo "imports: $dll"
    case "${dll,,}" in
        kernel32.dll | user32.dll | advapi32.dll | shell32.dll | msvcrt.dll) ;;
        *) echo "FAIL: $dll is not part of Windows" >&2; status=1 ;;
    esac
done < <(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
exit "$status"
