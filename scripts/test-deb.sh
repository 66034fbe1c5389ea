#!/usr/bin/env bash
# Builds the Debian package (scripts/build-deb.sh, lintian included), installs
# it with apt, runs /usr/bin/rpn-cli and /usr/bin/rpn (under Xvfb, left
# through File > Exit), then purges it and checks that none of its files is
# left. Installs system-wide, so it refuses to run while the package is
# already installed, and purges it again however the test ends.
#
# Usage: test-deb.sh [OUT]   (OUT receives the .deb; a temporary folder if not given)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
package=zoqrpn

# The window part, run again by this script inside its own X server.
if [[ "${1:-}" == "--window" ]]; then
    rpn=/usr/bin/rpn
    out="$2"
    source "$root/shell/tests/x_session.sh"
    e2e_in_xvfb "" "$0" "$@"
    trap e2e_cleanup EXIT
    e2e_start_rpn
    e2e_exit_through_menu
    echo "  /usr/bin/rpn showed its window, left through File > Exit and wrote its profile"
    exit 0
fi

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
apt_get() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"; }
installed() { [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)" == *" installed" ]]; }

if installed; then
    echo "FAIL: $package is installed already; purge it before testing the package" >&2
    exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/rpn-deb-test.XXXXXX")"
cleanup() {
    if installed; then apt_get purge "$package" >/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

out="$(realpath -m "${1:-$work/deb}")"
"$root/scripts/build-deb.sh" "$out"
deb="$(ls "$out"/${package}_*.deb)"

echo "Installing $deb"
apt_get install "$(realpath "$deb")" >"$work/install.log" ||
    { cat "$work/install.log"; echo "FAIL: apt-get install" >&2; exit 1; }
dpkg-query -L "$package" >"$work/files"

multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
for path in /usr/bin/rpn /usr/bin/rpn-cli "/usr/lib/$multiarch/rpn/librpn-click.so" \
    /usr/share/applications/org.zoqrpn.Calculator.desktop \
    /usr/share/metainfo/org.zoqrpn.Calculator.metainfo.xml \
    /usr/share/mime/packages/org.zoqrpn.Calculator.xml \
    /usr/share/man/man1/rpn.1.gz /usr/share/man/man1/rpn-cli.1.gz \
    /usr/share/doc/$package/copyright /usr/share/doc/$package/DejaVu-fonts-copyright \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/org.zoqrpn.Calculator.png; do
    grep -qx "$path" "$work/files" || fail "the package does not hold $path"
    [[ -s "$path" ]] || fail "$path is not installed"
done
# The triggers taught the shared MIME database the state files.
grep -q ':application/x-zoqrpn-state:\*\.rpn$' /usr/share/mime/globs2 ||
    fail "the MIME database does not know *.rpn after the install"

echo "Running /usr/bin/rpn-cli 3 ENTER 4 +"
result="$(/usr/bin/rpn-cli 3 ENTER 4 +)" || fail "rpn-cli exited with $?"
echo "  $result"
[[ "$result" == *'"x":7,'* ]] || fail "rpn-cli did not compute 3 + 4 = 7"

echo "Starting /usr/bin/rpn under Xvfb"
mkdir -p "$work/window"
"$0" --window "$work/window" || fail "/usr/bin/rpn did not start and end cleanly"

echo "Purging $package"
apt_get purge "$package" >"$work/purge.log" ||
    { cat "$work/purge.log"; echo "FAIL: apt-get purge" >&2; exit 1; }
if [[ -n "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | tr -d ' ')" ]]; then
    fail "dpkg still knows $package after the purge: $(dpkg-query -W -f='${Status}' "$package")"
fi
# Every file is gone; a folder may stay only while it holds other packages'
# files or belongs to another package.
while read -r path; do
    [[ -e "$path" || -L "$path" ]] || continue
    if [[ -d "$path" && ! -L "$path" ]]; then
        [[ -n "$(ls -A "$path")" ]] || dpkg-query -S "$path" >/dev/null 2>&1 ||
            fail "empty folder left behind: $path"
    else
        fail "file left behind: $path"
    fi
done <"$work/files"
if grep -q 'application/x-zoqrpn-state' /usr/share/mime/globs2; then
    fail "the MIME database still knows *.rpn after the purge"
fi

[[ "$status" -eq 0 ]] && echo "PASS: built, lint-free, installed, ran and purged $(basename "$deb")"
exit "$status"
