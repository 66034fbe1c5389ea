#!/usr/bin/env bash
# Builds the Debian packages of the calculator offline as Debian's build
# machines do: a source package made from the tree (dpkg-source -b), unpacked
# again, its Build-Depends checked (dpkg-checkbuilddeps) and built with
# dpkg-buildpackage under Debian's default flags. Fails on any compiler
# warning, and when debian/control's Build-Depends are not those of the
# package lists; then checks the binary packages with lintian and puts them,
# the debugging symbols' packages with them, into OUT (build-deb/ at the root
# unless given), beside the source package (.dsc and its tarball), the
# .changes, the .buildinfo and the build log (.build).
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES reach dpkg-buildpackage as they are
# (nocheck: the package's own tests are skipped).
#
# Usage: build-deb.sh [OUT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-deb}")"

"$root/scripts/build-depends.sh" --check "$root/debian/control"
"$root/scripts/install-deps.sh" build shell cli package

work="$(mktemp -d "${TMPDIR:-/tmp}/rpn-deb.XXXXXX")"
trap 'rm -rf "$work"' EXIT
tree="$work/tree/zoqrpn"
mkdir -p "$tree"
# The tracked files and new ones not ignored (no build folders), as they are
# in the working tree.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        tar -c -C "$root" --null --files-from=- --ignore-failed-read -f - 2>/dev/null |
        tar -x -C "$tree"
else
    tar -c -C "$root" --exclude='./build*' --exclude=./.git -f - . | tar -x -C "$tree"
fi

(cd "$work/tree" && dpkg-source -b zoqrpn >/dev/null)
dsc="$(ls "$work"/tree/zoqrpn_*.dsc)"
echo "Source package $(basename "$dsc")"
mkdir "$work/build"
dpkg-source --no-check -x "$dsc" "$work/build/zoqrpn" >/dev/null
cd "$work/build/zoqrpn"
dpkg-checkbuilddeps
log="$work/build.log"
dpkg-buildpackage -us -uc -b >"$log" 2>&1 || { tail -n 40 "$log"; echo "FAIL: dpkg-buildpackage" >&2; exit 1; }

# Every compiler call (ninja -v shows them) has Debian's optimisation level,
# -O0 under DEB_BUILD_OPTIONS=noopt, and no other of CMake's own.
level="$(dpkg-buildflags --get CXXFLAGS | grep -o -- '-O[0-9a-z]*' | tail -n 1)"
compiles="$(grep -E '(c\+\+|g\+\+)[^ ]* .* -c ' "$log" || true)"
[[ -n "$compiles" ]] || { echo "FAIL: no compiler call in the build log" >&2; exit 1; }
other_levels="$(awk -v level="$level" '{
        for (i = 1; i <= NF; i++) if ($i ~ /^-O/ && $i != level) { print; next }
        if (index(" " $0 " ", " " level " ") == 0) print
    }' <<<"$compiles")"
if [[ -n "$other_levels" ]]; then
    head -n 3 <<<"$other_levels"
    echo "FAIL: compiler calls without Debian's $level or with another level" >&2
    exit 1
fi
warnings="$(grep -E ': warning: ' "$log" || true)"
if [[ -n "$warnings" ]]; then
    echo "$warnings"
    echo "FAIL: the package build has compiler warnings" >&2
    exit 1
fi

changes="$(ls "$work"/build/zoqrpn_*.changes)"
echo "lintian $(basename "$changes")"
lintian --fail-on error,warning "$changes"

mkdir -p "$out"
rm -f "$out"/zoqrpn*.deb "$out"/zoqrpn_*.{dsc,tar.*,changes,buildinfo,build}
cp "$work"/build/zoqrpn*.deb "$work"/build/zoqrpn_*.changes "$work"/build/zoqrpn_*.buildinfo "$out/"
cp "$dsc" "$work"/tree/zoqrpn_*.tar.* "$out/"
cp "$log" "$out/$(basename "$changes" .changes).build"
ls -l "$out"/zoqrpn*
