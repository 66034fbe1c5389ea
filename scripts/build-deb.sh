#!/usr/bin/env bash
# Builds the Debian package of the calculator offline with dpkg-buildpackage
# from a copy of the tree (dpkg-buildpackage writes next to the source folder,
# and the build leaves its files in it), checks it with lintian and puts the
# .deb into OUT, build-deb/ at the root unless given.
#
# The Build-Depends of the copy's debian/control are made from the package
# lists, so a package that a list gains reaches the package build at once;
# --update-control writes them into the tree's debian/control as well.
#
# Usage: build-deb.sh [--update-control] [OUT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Lists that serve only other builds: the Windows launcher, the fuzzers, the
# artwork generators and desktop-file checks, and the packaging tools.
not_building_lists=(setup persistence tools package)
# Packages of the other lists that only the tests use, or that the compiler
# driver brings with build-essential.
not_building_packages=(g++ gcc make libc6-dev libgtest-dev libgmock-dev libbenchmark-dev
    libqt6test6 xvfb xauth xdotool imagemagick xclip weston qt6-qpa-plugins qt6-wayland tmux
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0)

# The package lists that the package build installs from.
building_lists() {
    local list name
    for list in "$root"/scripts/packages/*.txt; do
        name="$(basename "$list" .txt)"
        [[ " ${not_building_lists[*]} " == *" $name "* ]] || echo "$name"
    done
}

# One Build-Depends entry per line, sorted, without duplicates.
build_depends() {
    local name pkg _
    {
        echo "debhelper-compat (= 13)"
        for name in $(building_lists); do
            while read -r pkg _; do
                [[ -z "$pkg" || "$pkg" == \#* ]] && continue
                [[ " ${not_building_packages[*]} " == *" $pkg "* ]] || echo "$pkg"
            done <"$root/scripts/packages/$name.txt"
        done
    } | sort -u
}

# Rewrites the Build-Depends field of the control file $1.
write_build_depends() {
    local control="$1" field
    field="$(build_depends | sed '1s/^/Build-Depends: /; 2,$s/^/               /; $!s/$/,/')"
    FIELD="$field" awk '
        /^Build-Depends:/ { print ENVIRON["FIELD"]; skipping = 1; next }
        skipping && /^[ \t]/ { next }
        { skipping = 0; print }
    ' "$control" >"$control.new"
    mv "$control.new" "$control"
}

update_control=0
if [[ "${1:-}" == "--update-control" ]]; then
    update_control=1
    shift
fi
out="$(realpath -m "${1:-$root/build-deb}")"

if ((update_control)); then
    write_build_depends "$root/debian/control"
    echo "Build-Depends of $root/debian/control written from the package lists"
    exit 0
fi

mapfile -t lists < <(building_lists)
"$root/scripts/install-deps.sh" "${lists[@]}" package

work="$(mktemp -d "${TMPDIR:-/tmp}/rpn-deb.XXXXXX")"
trap 'rm -rf "$work"' EXIT
source_dir="$work/zoqrpn"
mkdir -p "$source_dir"
# The tracked files and new ones not ignored (no build folders), as they are
# in the working tree.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        tar -c -C "$root" --null --files-from=- --ignore-failed-read -f - 2>/dev/null |
        tar -x -C "$source_dir"
else
    tar -c -C "$root" --exclude='./build*' --exclude=./.git -f - . | tar -x -C "$source_dir"
fi

write_build_depends "$source_dir/debian/control"
if ! cmp -s "$source_dir/debian/control" "$root/debian/control"; then
    echo "Note: the package lists changed the Build-Depends; keep debian/control in step" \
        "with: scripts/build-deb.sh --update-control"
fi

(cd "$source_dir" && dpkg-buildpackage -us -uc -b)

changes="$(ls "$work"/zoqrpn_*.changes)"
echo "lintian $(basename "$changes")"
lintian --fail-on error,warning "$changes"

mkdir -p "$out"
cp "$work"/zoqrpn_*.deb "$out/"
ls -l "$out"/zoqrpn_*.deb
