#!/usr/bin/env bash
# The Build-Depends of the Debian package, made from the package lists: every
# package of the lists that the program's build reads, except those marked
# [test] (only the tests use them) or [build-essential] (Debian assumes them).
# A [test] entry that also carries the build profile <!nocheck> is what the
# package build's own tests (dh_auto_test) need: it is a Build-Depends with
# that profile, so that a build without tests goes without it.
#
#   build-depends.sh                 prints them, one a line
#   build-depends.sh --check CONTROL fails, naming the difference, when the
#                                    Build-Depends of CONTROL are not these
#   build-depends.sh --write CONTROL writes them into CONTROL
set -euo pipefail
lists_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/packages"

# Lists that serve only other builds: the Windows launcher, the fuzzers, the
# artwork generators and desktop-file checks, and the packaging tools.
other_builds=(setup persistence tools package)

from_lists() {
    local list name pkg rest
    {
        echo "debhelper-compat (= 13)"
        for list in "$lists_dir"/*.txt; do
            name="$(basename "$list" .txt)"
            [[ " ${other_builds[*]} " == *" $name "* ]] && continue
            while read -r pkg rest; do
                [[ -z "$pkg" || "$pkg" == \#* ]] && continue
                [[ "$rest" == *"[build-essential]"* ]] && continue
                if [[ "$rest" == *"<!nocheck>"* ]]; then
                    echo "$pkg <!nocheck>"
                    continue
                fi
                [[ "$rest" == *"[test]"* ]] && continue
                echo "$pkg"
            done <"$list"
        done
    } | LC_ALL=C sort -u
}

# The Build-Depends field of a control file, one entry a line.
from_control() {
    awk '
        /^Build-Depends:/ { sub(/^Build-Depends:/, ""); reading = 1 }
        reading && /^[^ \t]/ && !/^Build-Depends:/ { reading = 0 }
        reading { print }
    ' "$1" | tr ',' '\n' | sed 's/^[ \t]*//; s/[ \t]*$//' | grep -v '^$' | LC_ALL=C sort -u
}

write_control() {
    local control="$1" field
    field="$(from_lists | sed '1s/^/Build-Depends: /; 2,$s/^/               /; $!s/$/,/')"
    FIELD="$field" awk '
        /^Build-Depends:/ { print ENVIRON["FIELD"]; skipping = 1; next }
        skipping && /^[ \t]/ { next }
        { skipping = 0; print }
    ' "$control" >"$control.new"
    mv "$control.new" "$control"
}

case "${1:-}" in
"")
    from_lists
    ;;
--check)
    control="$2"
    if ! difference="$(diff <(from_control "$control") <(from_lists))"; then
        echo "FAIL: the Build-Depends of $control differ from the package lists" \
            "(< only in the control file, > only in the lists):"
        echo "$difference" | grep '^[<>]'
        echo "Mark a package that only the tests use with [test] in its list, or write the" \
            "field with: scripts/build-depends.sh --write $control"
        exit 1
    fi
    echo "PASS: the Build-Depends of $control are those of the package lists"
    ;;
--write)
    write_control "$2"
    ;;
*)
    echo "usage: build-depends.sh [--check CONTROL | --write CONTROL]" >&2
    exit 2
    ;;
esac
