#!/usr/bin/env bash
# Builds the Debian packages twice from the same tree (scripts/build-deb.sh)
# and compares them byte for byte. The second build differs from the first in
# what a build machine may differ in: the build folder (another path of
# another length), the clock (a year and a half later, through faketime when
# installed), the time zone and the umask. Prints PASS when every .deb, the
# debugging symbols' packages included, is identical; else names the packages
# and the files in them that differ, and fails.
#
# The package's own tests are skipped (DEB_BUILD_OPTIONS=nocheck): they change
# nothing in the packages and would double the time.
#
# Usage: check-reproducible.sh [WORK_PARENT]   (default: /var/tmp)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d "${1:-/var/tmp}/rpn-reproducible.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
start=$SECONDS

echo "== First build: $work/a, UTC, umask 022"
mkdir -p "$work/a"
(umask 022 && TZ=UTC TMPDIR="$work/a" "$root/scripts/build-deb.sh" "$work/a/out") >"$work/a.log" 2>&1 ||
    { tail -n 30 "$work/a.log"; echo "FAIL: the first build" >&2; exit 1; }

clock=()
if command -v faketime >/dev/null; then
    clock=(faketime -f "+550d")
    clock_note="the clock 550 days ahead"
else
    clock_note="the same clock (faketime is not installed)"
fi
second="$work/b/another/and/longer/build/path"
echo "== Second build: $second, UTC+14, umask 002, $clock_note"
mkdir -p "$second"
(umask 002 && TZ=Pacific/Kiritimati TMPDIR="$second" "${clock[@]}" \
    "$root/scripts/build-deb.sh" "$second/out") >"$work/b.log" 2>&1 ||
    { tail -n 30 "$work/b.log"; echo "FAIL: the second build" >&2; exit 1; }

# What differs inside two .debs: their control fields and their files'
# listings and contents.
explain() {
    local a="$1" b="$2" side
    for side in a b; do
        local deb
        if [[ "$side" == a ]]; then deb="$a"; else deb="$b"; fi
        mkdir -p "$work/explain/$side"
        dpkg-deb -R "$deb" "$work/explain/$side"
        dpkg-deb -c "$deb" | awk '{ $3 = ""; print }' >"$work/explain/$side.list"
        dpkg-deb -c "$deb" | awk '{ print $4, $5, $6 }' >"$work/explain/$side.dates"
    done
    diff "$work/explain/a.list" "$work/explain/b.list" | head -n 20 || true
    diff "$work/explain/a.dates" "$work/explain/b.dates" | head -n 20 || true
    diff -rq "$work/explain/a" "$work/explain/b" | head -n 20 || true
    rm -rf "$work/explain"
}

status=0
count=0
for deb in "$work"/a/out/*.deb; do
    name="$(basename "$deb")"
    count=$((count + 1))
    if [[ ! -f "$second/out/$name" ]]; then
        echo "FAIL: the second build made no $name"
        status=1
    elif cmp -s "$deb" "$second/out/$name"; then
        echo "   identical: $name"
    else
        echo "FAIL: $name differs:"
        explain "$deb" "$second/out/$name"
        status=1
    fi
done
[[ "$count" -gt 0 ]] || { echo "FAIL: the first build made no package" >&2; exit 1; }
seconds=$((SECONDS - start))
[[ "$status" -eq 0 ]] && echo "PASS: $count packages identical after two builds ($((seconds / 60)) min $((seconds % 60)) s)"
exit "$status"
