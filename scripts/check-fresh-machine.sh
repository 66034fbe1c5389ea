#!/usr/bin/env bash
# Runs the README's two commands as a new user would meet them: in a fresh
# Debian 12 (bookworm) minbase root made with debootstrap, holding only the
# committed tree (git archive of HEAD) and what the commands install
# themselves.
#   1. ./scripts/run.sh with "3 ENTER 4 +" on standard input and no display:
#      rpn-cli must print x = 7, and no package that only the tests use may
#      have been installed; prints how many packages it installed;
#   2. ./scripts/test.sh, which must pass.
# Then, in an untouched copy of the fresh root, it prints what apt would add
# for each binary package that the test command built (zoqrpn with and
# without its recommendations, and what its own recommendations and the click
# cost; the click must cost at most 10 packages), installs the window without
# its recommendations and starts it under Xvfb.
#
# apt in the root reads the host's sources, and debootstrap fetches from the
# host's first bookworm source. Every mount and the root itself are removed
# however the check ends. Needs root (chroot, mount).
#
# Usage: check-fresh-machine.sh [--packages DEB_FOLDER] [WORK_PARENT]
#   --packages   only the package part, for the .debs in DEB_FOLDER
#   WORK_PARENT  where the roots are made (default: /var/tmp)
set -euo pipefail
tree="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
suite=bookworm
only_debs=""
if [[ "${1:-}" == "--packages" ]]; then
    only_debs="$(realpath "$2")"
    shift 2
fi

[[ $(id -u) -eq 0 ]] || { echo "FAIL: the fresh-machine check needs root" >&2; exit 1; }
for tool in debootstrap git chroot; do
    command -v "$tool" >/dev/null ||
        { echo "FAIL: missing $tool (scripts/install-deps.sh package)" >&2; exit 1; }
done

work="$(mktemp -d "${1:-/var/tmp}/rpn-fresh.XXXXXX")"
fresh="$work/fresh"   # the machine the README's commands run on
pristine="$work/pristine"  # kept as debootstrap left it, for the package figures

# Processes whose root lies inside $work: what a command left running there.
processes_inside() {
    local proc link
    for proc in /proc/[0-9]*; do
        link="$(readlink "$proc/root" 2>/dev/null)" || continue
        [[ "$link" == "$work"/* ]] && echo "${proc#/proc/}"
    done
    return 0
}

# Mount points at or below $work, deepest first.
mounts_inside() {
    awk -v work="$work" '{ gsub(/\\040/, " ", $5) } $5 == work || index($5, work "/") == 1 { print $5 }' \
        /proc/self/mountinfo | sort -r
}

stop_processes_inside() {
    local pids
    pids="$(processes_inside)"
    [[ -n "$pids" ]] || return 0
    kill -TERM $pids 2>/dev/null || true
    sleep 2
    pids="$(processes_inside)"
    [[ -n "$pids" ]] && kill -KILL $pids 2>/dev/null || true
    sleep 1
}

unmount_inside() {
    local point
    while read -r point; do
        [[ -n "$point" ]] || continue
        umount "$point" 2>/dev/null || umount -l "$point" || true
    done < <(mounts_inside)
}

cleanup() {
    local status=$?
    stop_processes_inside
    unmount_inside
    # Never remove through a mount that is still there (the devices, /proc).
    if [[ -n "$(mounts_inside)" ]]; then
        echo "FAIL: still mounted, $work left in place:" >&2
        mounts_inside >&2
        exit 1
    fi
    rm -rf --one-file-system "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A /dev of the root's own: a tmpfs with the few nodes that builds and tests
# use and a private pseudo-terminal instance, so that nothing of the host's
# /dev is bound into the root.
mount_system() {
    local root="$1"
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    mount -t tmpfs -o mode=0755,nosuid dev "$root/dev"
    mknod -m 0666 "$root/dev/null" c 1 3
    mknod -m 0666 "$root/dev/zero" c 1 5
    mknod -m 0666 "$root/dev/full" c 1 7
    mknod -m 0666 "$root/dev/random" c 1 8
    mknod -m 0666 "$root/dev/urandom" c 1 9
    mknod -m 0666 "$root/dev/tty" c 5 0
    ln -s /proc/self/fd "$root/dev/fd"
    ln -s /proc/self/fd/0 "$root/dev/stdin"
    ln -s /proc/self/fd/1 "$root/dev/stdout"
    ln -s /proc/self/fd/2 "$root/dev/stderr"
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
    ln -s pts/ptmx "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
}

# A command in the root with a login's environment and nothing of ours: no
# display, no sanitizer options, no CI variables.
in_root() {
    local root="$1"
    shift
    chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# The host's first source of the suite itself, for debootstrap.
host_mirror() {
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(TARGET_OF)' |
        awk -v suite="$suite" '$2 == suite && $3 == "deb" { print $1; exit }'
}

# The host's apt sources, and the keyrings they name that the root lacks.
copy_apt_sources() {
    local root="$1" file keyring
    rm -f "$root"/etc/apt/sources.list "$root"/etc/apt/sources.list.d/*
    [[ -f /etc/apt/sources.list ]] && cp /etc/apt/sources.list "$root/etc/apt/"
    for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] && cp "$file" "$root/etc/apt/sources.list.d/"
    done
    while read -r keyring; do
        [[ -f "$keyring" && ! -e "$root$keyring" ]] || continue
        mkdir -p "$(dirname "$root$keyring")"
        cp "$keyring" "$root$keyring"
    done < <(cat "$root"/etc/apt/sources.list "$root"/etc/apt/sources.list.d/* 2>/dev/null |
        grep -o 'signed-by=[^] ]*\|^Signed-By: *[^ ]*' | sed 's/.*[=:] *//' | sort -u)
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

mirror="$(host_mirror)"
[[ -n "$mirror" ]] || { echo "FAIL: the host's apt sources name no $suite suite" >&2; exit 1; }
echo "== debootstrap --variant=minbase $suite from the host's mirror"
start=$SECONDS
mkdir "$fresh"
debootstrap --variant=minbase "$suite" "$fresh" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log"; echo "FAIL: debootstrap" >&2; exit 1; }
unmount_inside
copy_apt_sources "$fresh"
cp -a "$fresh" "$pristine"
echo "   $(minutes $((SECONDS - start)))"

# apt's own summary of what an install in the untouched root would bring:
# the new packages and the disk space.
apt_figures() {
    in_root "$pristine" apt-get install --assume-no "$@" 2>&1 |
        sed -n 's/^\([0-9]*\) upgraded, \([0-9]*\) newly installed.*/\2 new packages/p;
                s/^After this operation, \(.*\) of additional disk space.*/\1/p' | paste -sd ',' -
}

run_time=0
test_time=0

# Installed packages in the fresh root, one name a line.
installed_packages() {
    in_root "$fresh" dpkg-query -W -f '${db:Status-Abbrev} ${binary:Package}\n' |
        awk '$1 == "ii" { sub(/:.*/, "", $2); print $2 }' | LC_ALL=C sort
}

# The run command installs what building and running need: none of the tools
# that only the tests or the other builds use. Not every [test] entry of the
# lists: some are also what a build or run package depends on or recommends
# (the D-Bus daemon, Qt's platform plugins, ALSA's library).
run_installed_only_what_running_needs() {
    local test_only found added
    test_only="$(printf '%s\n' orca weston imagemagick wine64 mingw-w64 lintian debootstrap \
        xvfb xdotool tmux ccache libgtest-dev pulseaudio speech-dispatcher clang autopkgtest |
        LC_ALL=C sort -u)"
    installed_packages >"$work/after-run.txt"
    found="$(LC_ALL=C comm -12 <(echo "$test_only") "$work/after-run.txt" | paste -sd ' ' -)"
    added="$(LC_ALL=C comm -13 "$work/before-run.txt" "$work/after-run.txt" | wc -l)"
    echo "   the run command installed $added packages ($(wc -l <"$work/after-run.txt") in the root)"
    [[ -z "$found" ]] || { echo "FAIL: the run command installed test-only packages: $found" >&2; exit 1; }
}

# The README's run and test commands in the fresh root; sets run_time and
# test_time (seconds).
readme_commands() {
    local status=0 run_output result start
    git -C "$tree" archive --format=tar --prefix=zoqrpn/ HEAD | tar -x -C "$fresh/root"
    mount_system "$fresh"
    # The host's compiler cache is lent to the root, where the test command finds
    # it as its own (scripts/test.sh): it saves compiling again what the host's
    # test command just compiled, and cannot stand in for a missing package, as
    # each compilation still reads the root's own headers.
    if command -v ccache >/dev/null; then
        cache="$(ccache --get-config cache_dir)"
        mkdir -p "$cache" "$fresh/root/.cache/ccache"
        mount --bind "$cache" "$fresh/root/.cache/ccache"
    fi

    installed_packages >"$work/before-run.txt"
    echo "== ./scripts/run.sh, typed: 3 ENTER 4 + (no display)"
    start=$SECONDS
    run_output="$(echo "3 ENTER 4 +" | in_root "$fresh" bash -c 'cd /root/zoqrpn && ./scripts/run.sh' \
        2>"$work/run.err")" || status=$?
    run_time=$((SECONDS - start))
    result="$(tail -n 1 <<<"$run_output")"
    if [[ "$status" -ne 0 || "$result" != *'"x":7,'* ]]; then
        tail -n 30 <<<"$run_output"
        tail -n 30 "$work/run.err"
        echo "FAIL: the run command exited with $status and printed: $result" >&2
        exit 1
    fi
    echo "   rpn-cli printed: $result"
    echo "   $(minutes "$run_time")"
    stop_processes_inside
    run_installed_only_what_running_needs


    echo "== ./scripts/test.sh"
    start=$SECONDS
    in_root "$fresh" bash -c 'cd /root/zoqrpn && ./scripts/test.sh' || status=$?
    test_time=$((SECONDS - start))
    stop_processes_inside
    [[ "$status" -eq 0 ]] || { echo "FAIL: the test command exited with $status" >&2; exit 1; }
    echo "   $(minutes "$test_time")"
}

# What apt would add for each package in the folder $1 on the untouched root,
# and the window installed there without its recommendations.
package_check() {
    local debs missing window_status
    echo "== The packages on an untouched fresh root"
    debs=("$1"/*.deb)
    [[ -f "${debs[0]}" ]] || { echo "FAIL: no package in $1" >&2; exit 1; }
    mkdir "$pristine/debs"
    cp "${debs[@]}" "$pristine/debs/"
    # The packages as an apt source of their own, so that apt finds zoqrpn's
    # recommendations among them as it would in Debian's archive.
    (cd "$pristine/debs" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
    echo "deb [trusted=yes] file:/debs ./" >"$pristine/etc/apt/sources.list.d/zoqrpn-local.list"
    mount_system "$pristine"
    in_root "$pristine" apt-get update -q >"$work/update.log" 2>&1 ||
        { cat "$work/update.log"; echo "FAIL: apt-get update in the fresh root" >&2; exit 1; }
    # Each package's file as the root sees it.
    inside() { local file; file="$(ls "$pristine"/debs/"$1"_*.deb)"; echo "${file#"$pristine"}"; }
    # apt-get --assume-no exits 1 after its summary, which is all that is read.
    new_packages() { { apt_figures "$@" || true; } | grep -o '^[0-9]*'; }
    local with without click own recommends
    recommends="$(dpkg-deb -f "$pristine$(inside zoqrpn)" Recommends | tr -d ' ' | tr ',' ' ')"
    echo "   apt-get install zoqrpn-cli: $(apt_figures zoqrpn-cli)"
    echo "   apt-get install zoqrpn: $(apt_figures zoqrpn)"
    echo "   apt-get install --no-install-recommends zoqrpn: $(apt_figures --no-install-recommends zoqrpn)"
    echo "   apt-get install --no-install-recommends zoqrpn zoqrpn-click:" \
        "$(apt_figures --no-install-recommends zoqrpn zoqrpn-click)"
    with="$(new_packages zoqrpn)"
    without="$(new_packages --no-install-recommends zoqrpn)"
    click="$(new_packages --no-install-recommends zoqrpn zoqrpn-click)"
    # shellcheck disable=SC2086
    own="$(new_packages --no-install-recommends zoqrpn $recommends)"
    echo "   with recommendations $((with - without)) packages more: zoqrpn's own ($recommends)" \
        "bring $((own - without)), the click $((click - without)); the other" \
        "$((with - own)) are what Debian's Qt libraries recommend (GTK's platform theme among them)"
    [[ $((click - without)) -le 10 ]] ||
        { echo "FAIL: the click costs $((click - without)) packages, more than 10" >&2; exit 1; }

    DEBIAN_FRONTEND=noninteractive in_root "$pristine" apt-get install -y -q --no-install-recommends \
        "$(inside zoqrpn)" >"$work/install.log" 2>&1 ||
        { tail -n 30 "$work/install.log"; echo "FAIL: installing zoqrpn without recommendations" >&2; exit 1; }
    # Only now the X server, so that its libraries cannot stand in for one that
    # the package fails to name.
    missing="$(in_root "$pristine" sh -c 'ldd /usr/bin/rpn /usr/lib/*/qt6/plugins/platforms/libqxcb.so' |
        grep 'not found' || true)"
    [[ -z "$missing" ]] || { echo "$missing"; echo "FAIL: the window's libraries are not all installed" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive in_root "$pristine" apt-get install -y -q --no-install-recommends \
        xvfb xauth x11-utils >"$work/install-x.log" 2>&1 ||
        { tail -n 30 "$work/install-x.log"; echo "FAIL: installing Xvfb" >&2; exit 1; }
    window_status=0
    in_root "$pristine" bash -s >"$work/window.log" 2>&1 <<'EOF' || window_status=$?
set -u
Xvfb :7 -screen 0 1024x768x24 -nolisten tcp &
server=$!
export DISPLAY=:7
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.2; done
rpn &
rpn_pid=$!
shown=1
for _ in $(seq 100); do
    xwininfo -root -tree | grep -q "Zoq's RPN" && { shown=0; break; }
    kill -0 "$rpn_pid" 2>/dev/null || break
    sleep 0.2
done
kill -TERM "$rpn_pid" 2>/dev/null
wait "$rpn_pid"
ended=$?
kill "$server"
wait "$server" 2>/dev/null
[ "$shown" -eq 0 ] || { echo "the window was not shown"; exit 1; }
[ "$ended" -eq 0 ] || { echo "rpn ended with $ended on SIGTERM"; exit 1; }
EOF
    if [[ "$window_status" -ne 0 ]]; then
        cat "$work/window.log"
        echo "FAIL: the window installed without recommendations did not run" >&2
        exit 1
    fi
    echo "   zoqrpn without recommendations showed its window under Xvfb and ended on SIGTERM"
}

if [[ -n "$only_debs" ]]; then
    package_check "$only_debs"
    echo "PASS: the packages install and the window runs on a fresh Debian 12"
else
    readme_commands
    package_check "$fresh/root/zoqrpn/build-deb"
    echo "PASS: the run command ($(minutes "$run_time")) and the test command" \
        "($(minutes "$test_time")) work on a fresh Debian 12"
fi
