#!/usr/bin/env bash
# Builds the Debian packages (scripts/build-deb.sh: from a source package,
# lintian included), prints each one's installed size and dependencies, and
# tests them system-wide with apt:
#   zoqrpn-cli   with zoqrpn-common, the example programs, which it needs:
#                no window-system library among its dependencies,
#                /usr/bin/rpn-cli computes;
#   zoqrpn       without its recommendations: /usr/bin/rpn shows its window
#                under Xvfb, takes a tapped key silently with clicks on and
#                ends through File > Exit;
#   zoqrpn-click added: the same tap loads the click module from its library
#                folder and plays the click into ALSA's device (a file);
# then purges them and checks that none of their files is left; then runs the
# packages' installed tests (debian/tests) with autopkgtest's null runner,
# which installs them on this system. Refuses to run while one of them is
# installed, and purges them again however it ends.
#
# Usage: test-deb.sh [OUT]   (OUT receives the .debs; a temporary folder if not given)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(zoqrpn-common zoqrpn-cli zoqrpn zoqrpn-click)
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
click_module="/usr/lib/$multiarch/zoqrpn/librpn-click.so"

# The window part, run again by this script inside its own X server:
#   --window OUT yes|no   whether the key must have loaded the click module
if [[ "${1:-}" == "--window" ]]; then
    rpn=/usr/bin/rpn
    out="$2"
    source "$root/shell/tests/x_session.sh"
    e2e_in_xvfb "" "$0" "$@"
    # No sound server, and ALSA's default device a file: what the click plays
    # is kept there.
    sound="$(mktemp -d)"
    trap 'e2e_cleanup; rm -rf "$sound"' EXIT
    export PULSE_SERVER="unix:$sound/no-sound-server" HOME="$sound"
    printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "raw" }\n' \
        "$sound/played.raw" >"$sound/.asoundrc"
    e2e_start_rpn
    # Clicks on (File > Audible Clicks), then a tap on the 4 key, which clicks
    # (keyboard keys do not), and ENTER.
    for key in alt+f a; do
        xdotool key --clearmodifiers "$key"
        sleep 0.4
    done
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" "$(($(e2e_face_left 240) + 99))" "$((HEIGHT - 268 + 174))" click 1
    sleep 1
    xdotool key --clearmodifiers Return
    sleep 0.4
    if grep -q "$click_module" "/proc/$pid/maps"; then loaded=yes; else loaded=no; fi
    [[ "$loaded" == "$3" ]] || { echo "FAIL: click module loaded: $loaded, expected $3"; exit 1; }
    if [[ -s "$sound/played.raw" ]]; then played=yes; else played=no; fi
    [[ "$played" == "$3" ]] || { echo "FAIL: the click reached ALSA: $played, expected $3"; exit 1; }
    e2e_exit_through_menu
    grep -qx 'RegX=4.000000e+00' "$out/RPN.conf" || { echo "FAIL: 4 ENTER did not reach X"; exit 1; }
    echo "  /usr/bin/rpn showed its window, took 4 ENTER with clicks on (click module" \
        "loaded and played: $loaded), left through File > Exit and wrote its profile"
    exit 0
fi

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
apt_get() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"; }
installed() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" == *" installed" ]]; }
known() { [[ -n "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | tr -d ' ')" ]]; }

for package in "${packages[@]}"; do
    if installed "$package"; then
        echo "FAIL: $package is installed already; purge it before testing the packages" >&2
        exit 1
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/rpn-deb-test.XXXXXX")"
purge_all() {
    local package
    for package in "${packages[@]}"; do
        if known "$package"; then apt_get purge "$package" >/dev/null || true; fi
    done
}
cleanup() {
    purge_all
    rm -rf "$work"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

out="$(realpath -m "${1:-$work/deb}")"
"$root/scripts/build-deb.sh" "$out"
declare -A deb
for package in "${packages[@]}"; do
    deb[$package]="$(ls "$out/${package}"_*.deb)"
    # Architecture: all holds no machine code, so it has no symbols to ship.
    [[ "$(dpkg-deb -f "${deb[$package]}" Architecture)" == all ]] ||
        ls "$out/${package}-dbgsym"_*.deb >/dev/null 2>&1 || fail "no debugging symbols' package for $package"
done

echo "Installed size and dependencies"
for package in "${packages[@]}"; do
    size="$(dpkg-deb -f "${deb[$package]}" Installed-Size)"
    depends="$(dpkg-deb -f "${deb[$package]}" Depends)"
    recommends="$(dpkg-deb -f "${deb[$package]}" Recommends)"
    printf '  %-13s %6s KiB, %2d Depends: %s\n' "$package" "$size" \
        "$(tr ',' '\n' <<<"$depends" | grep -c .)" "$depends"
    [[ -z "$recommends" ]] || printf '  %-13s %16s Recommends: %s\n' "" "" "$recommends"
done

# Every ELF file of the packages finds its libraries without a RUNPATH.
mkdir "$work/contents"
for package in "${packages[@]}"; do dpkg-deb -x "${deb[$package]}" "$work/contents"; done
while read -r file; do
    if readelf -d "$file" | grep -qE '\((RUNPATH|RPATH)\)'; then
        fail "${file#"$work/contents"} carries $(readelf -d "$file" | grep -E 'RUNPATH|RPATH')"
    fi
done < <(find "$work/contents" -type f -exec sh -c 'head -c 4 "$1" | grep -q ELF' _ {} \; -print)

# The files of a purged package are gone; a folder may stay only while it
# holds other packages' files or belongs to another package.
check_purged() {
    local package="$1" files="$2" path
    known "$package" && fail "dpkg still knows $package after the purge"
    while read -r path; do
        [[ -e "$path" || -L "$path" ]] || continue
        if [[ -d "$path" && ! -L "$path" ]]; then
            [[ -n "$(ls -A "$path")" ]] || dpkg-query -S "$path" >/dev/null 2>&1 ||
                fail "$package left an empty folder behind: $path"
        else
            fail "$package left a file behind: $path"
        fi
    done <"$files"
}

expect_files() {
    local package="$1" path
    shift
    dpkg-query -L "$package" >"$work/$package.files"
    for path in "$@"; do
        grep -qx "$path" "$work/$package.files" || fail "$package does not hold $path"
        [[ -s "$path" ]] || fail "$path is not installed"
    done
}

echo "Installing zoqrpn-cli"
apt_get install "${deb[zoqrpn-cli]}" "${deb[zoqrpn-common]}" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: apt-get install zoqrpn-cli" >&2; exit 1; }
expect_files zoqrpn-cli /usr/bin/rpn-cli /usr/share/man/man1/rpn-cli.1.gz \
    /usr/share/doc/zoqrpn-cli/copyright
expect_files zoqrpn-common /usr/share/zoqrpn/programs/{factorial,loan,quadratic}.rpnp \
    /usr/share/locale/{de,es,fr}/LC_MESSAGES/zoqrpn.mo /usr/share/doc/zoqrpn-common/copyright
window_libraries="$(ldd /usr/bin/rpn-cli | grep -iE 'libQt|libX|libxcb|libwayland|libGL' || true)"
[[ -z "$window_libraries" ]] || fail "rpn-cli links window-system libraries: $window_libraries"
installed zoqrpn && fail "installing zoqrpn-cli brought zoqrpn"
result="$(/usr/bin/rpn-cli 3 ENTER 4 +)" || fail "rpn-cli exited with $?"
echo "  rpn-cli 3 ENTER 4 +: $result"
[[ "$result" == *'"x":7,'* ]] || fail "rpn-cli did not compute 3 + 4 = 7"
# The installed catalogues: a message in German, the JSON as in any language.
refusal="$(LC_ALL=C.UTF-8 LANGUAGE=de /usr/bin/rpn-cli no-such-token 2>&1)" && fail "rpn-cli took no-such-token"
[[ "$refusal" == *"Unbekanntes Token"* ]] || fail "rpn-cli did not refuse in German: $refusal"
[[ "$(LC_ALL=C.UTF-8 LANGUAGE=de /usr/bin/rpn-cli 3 ENTER 4 +)" == "$result" ]] ||
    fail "rpn-cli's JSON changed with the language"
apt_get purge zoqrpn-cli >/dev/null
check_purged zoqrpn-cli "$work/zoqrpn-cli.files"

echo "Installing zoqrpn without its recommendations"
apt_get install --no-install-recommends "${deb[zoqrpn]}" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: apt-get install zoqrpn" >&2; exit 1; }
expect_files zoqrpn /usr/bin/rpn \
    /usr/share/applications/org.zoqrpn.Calculator.desktop \
    /usr/share/metainfo/org.zoqrpn.Calculator.metainfo.xml \
    /usr/share/mime/packages/org.zoqrpn.Calculator.xml /usr/share/man/man1/rpn.1.gz \
    /usr/share/doc/zoqrpn/copyright /usr/share/doc/zoqrpn/DejaVu-fonts-copyright \
    /usr/share/icons/hicolor/scalable/apps/org.zoqrpn.Calculator.svg \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/org.zoqrpn.Calculator.png
installed zoqrpn-click && fail "zoqrpn without recommendations brought zoqrpn-click"
# The triggers taught the shared MIME database the state files.
grep -q ':application/x-zoqrpn-state:\*\.rpn$' /usr/share/mime/globs2 ||
    fail "the MIME database does not know *.rpn after the install"
mkdir -p "$work/window"
"$0" --window "$work/window" no || fail "/usr/bin/rpn without the click module did not run cleanly"

echo "Installing zoqrpn-click"
apt_get install "${deb[zoqrpn-click]}" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: apt-get install zoqrpn-click" >&2; exit 1; }
expect_files zoqrpn-click "$click_module"
"$0" --window "$work/window" yes || fail "/usr/bin/rpn with the click module did not run cleanly"

echo "Purging zoqrpn, zoqrpn-click and zoqrpn-common"
apt_get purge zoqrpn zoqrpn-click zoqrpn-common >"$work/purge.log" 2>&1 ||
    { cat "$work/purge.log"; echo "FAIL: apt-get purge" >&2; exit 1; }
check_purged zoqrpn "$work/zoqrpn.files"
check_purged zoqrpn-click "$work/zoqrpn-click.files"
check_purged zoqrpn-common "$work/zoqrpn-common.files"
if grep -q 'application/x-zoqrpn-state' /usr/share/mime/globs2; then
    fail "the MIME database still knows *.rpn after the purge"
fi

echo "autopkgtest with the null runner"
autopkgtest_status=0
autopkgtest --output-dir "$work/autopkgtest" "${deb[@]}" "$(ls "$out"/zoqrpn_*.dsc)" -- null \
    >"$work/autopkgtest.log" 2>&1 || autopkgtest_status=$?
sed 's/^/  /' "$work/autopkgtest/summary" 2>/dev/null || true
if [[ "$autopkgtest_status" -ne 0 ]]; then
    tail -n 40 "$work/autopkgtest.log"
    fail "autopkgtest exited with $autopkgtest_status"
fi
purge_all

[[ "$status" -eq 0 ]] && echo "PASS: built from source, lint-free, installed, ran and purged" \
    "${packages[*]}; autopkgtest passed"
exit "$status"
