#!/usr/bin/env bash
# scripts/build-depends.sh --check on altered copies of debian/control: a
# package missing from the field or one too many must fail and be named, and
# so must a test-only one that lost its <!nocheck> profile; the same entries
# in another layout must pass.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

#   expected  named           sed -z script applied to the control file
cases=(
    "0 -                      -"
    "1 libxcb-xkb-dev         s/\n *libxcb-xkb-dev,//"
    "1 xvfb                   s/\nBuild-Depends: /\nBuild-Depends: xvfb, /"
    "0 -                      s/,\n */, /g"
    "1 libgtest-dev           s/libgtest-dev <!nocheck>,/libgtest-dev,/"
)
for entry in "${cases[@]}"; do
    read -r expected named script <<<"$entry"
    control="$work/control"
    if [[ "$script" == - ]]; then
        cp "$root/debian/control" "$control"
    else
        sed -z "$script" "$root/debian/control" >"$control"
    fi
    output="$("$root/scripts/build-depends.sh" --check "$control")"
    got=$?
    if [[ "$got" -ne "$expected" ]]; then
        echo "FAIL: '$script': exit $got, expected $expected"
        echo "$output"
        status=1
    elif [[ "$named" != - ]] && ! grep -q "^[<>] $named$" <<<"$output"; then
        echo "FAIL: '$script': the check does not name $named: $output"
        status=1
    fi
done
[[ "$status" -eq 0 ]] && echo PASS
exit "$status"
