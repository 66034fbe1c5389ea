#!/usr/bin/env bash
# The lock beside a state file stops a second writer and nobody else:
#  - a cleaner removing the lock file every 10 ms while two loops of runs add
#    1 to X costs no addition;
#  - on a file system without locks (a preloaded library fails every flock and
#    fcntl lock with ENOLCK) --state still saves, saying so once;
#  - (as root) two users of one group take turns on a 0664 file in a setgid
#    folder, and a lock file planted by another user in a sticky folder is
#    named and never lets the file be written over.
#   rpn_cli_lock_files.sh RPN_CLI NO_FILE_LOCKS_LIBRARY [RUNS]
set -euo pipefail
cli="$1"
shim="$2"
runs="${3:-300}"
work="$(mktemp -d)"
remover=""
cleanup() {
    [[ -n "$remover" ]] && kill "$remover" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
x_of() {  # x_of STATE_FILE
    "$cli" --load "$1" | python3 -c 'import json,sys; print(json.load(sys.stdin)["x"])'
}

echo "Two loops of $runs runs while a cleaner removes the lock file every 10 ms"
mkdir "$work/race"
state="$work/race/s.rpn"
# The file is there before the cleaner starts. Until a file's first save only
# its lock file guards it, so a cleaner removing that between one run's last
# check and its rename can still let a second run read the missing file; once
# the file exists each run also locks the file itself.
"$cli" --state "$state" CLX >/dev/null
(while :; do rm -f "$work/race/.s.rpn.lock"; sleep 0.01; done) &
remover=$!
count() {
    local i
    for ((i = 0; i < runs; i++)); do
        "$cli" --state "$state" 1 + >/dev/null 2>>"$work/errors-$1" ||
            echo "run $i exited $?" >>"$work/errors-$1"
    done
}
count 1 &
first=$!
count 2
wait "$first"
kill "$remover"
wait "$remover" 2>/dev/null || true
remover=""
for loop in 1 2; do
    [[ ! -s "$work/errors-$loop" ]] || fail "loop $loop: $(head -5 "$work/errors-$loop")"
done
x="$(x_of "$state")"
[[ "$x" == "$((2 * runs))" ]] || fail "X is $x after $((2 * runs)) additions"
echo "X = $x"

echo "A file system without locks"
# The sanitizer runtime must come first among the libraries; it is preloaded
# ahead of the shim when the program is built with it.
runtime="$(ldd "$cli" | awk '/libasan/ { print $3 }')"
preload="${runtime:+$runtime }$shim"
mkdir "$work/nfs"
for run in 1 2; do
    LD_PRELOAD="$preload" "$cli" --state "$work/nfs/s.rpn" 1 + >/dev/null 2>"$work/nfs-$run.err" ||
        fail "run $run without locks exited $?: $(cat "$work/nfs-$run.err")"
    [[ "$(wc -l <"$work/nfs-$run.err")" == 1 ]] ||
        fail "run $run did not say once that it saves without locks: $(cat "$work/nfs-$run.err")"
    grep -q "has no file locks" "$work/nfs-$run.err" || fail "run $run: $(cat "$work/nfs-$run.err")"
done
x="$(x_of "$work/nfs/s.rpn")"
[[ "$x" == 2 ]] || fail "X is $x after two runs without locks"
echo "saved twice with one message each: $(cat "$work/nfs-1.err")"

if [[ "$(id -u)" != 0 ]]; then
    echo "SKIP: the two users' part needs root to make users and run as them"
    exit 0
fi
group=rpnlockshare
getent group "$group" >/dev/null || groupadd "$group"
for user in rpnlockann rpnlockbob; do
    id "$user" >/dev/null 2>&1 ||
        useradd --no-create-home --no-user-group --gid "$group" --shell /usr/sbin/nologin "$user"
done
as() {  # as USER COMMAND...: COMMAND as USER, whose only group is the shared one
    local user="$1"
    shift
    (umask 022 && HOME="$work" setpriv --reuid="$user" --regid="$group" --clear-groups "$@")
}
chmod 755 "$work"

echo "Two members of a group share a 0664 file in a setgid folder"
mkdir "$work/shared"
chgrp "$group" "$work/shared"
chmod 2775 "$work/shared"
shared="$work/shared/s.rpn"
as rpnlockann "$cli" --state "$shared" 0 >/dev/null
chmod 0664 "$shared"
for user in rpnlockann rpnlockbob rpnlockann rpnlockbob; do
    as "$user" "$cli" --state "$shared" 1 + >/dev/null 2>"$work/shared.err" ||
        fail "$user could not use the shared file: $(cat "$work/shared.err")"
done
x="$(x_of "$shared")"
[[ "$x" == 4 ]] || fail "X is $x after four turns"
lock_mode="$(stat -c %a "$work/shared/.s.rpn.lock")"
[[ "$lock_mode" == 664 ]] || fail "the lock file is $lock_mode"
echo "four turns, X = $x, lock file $lock_mode"

echo "A lock file planted by another user in a sticky folder"
mkdir "$work/sticky"
chmod 1777 "$work/sticky"
owned="$work/sticky/s.rpn"
as rpnlockann "$cli" --state "$owned" 2 ENTER 3 + >/dev/null
as rpnlockann rm "$work/sticky/.s.rpn.lock"
as rpnlockbob touch "$work/sticky/.s.rpn.lock"
as rpnlockbob chmod 600 "$work/sticky/.s.rpn.lock"
cp "$owned" "$work/owned-before.rpn"
set +e
as rpnlockann "$cli" --state "$owned" 1 + >"$work/planted.out" 2>"$work/planted.err"
status=$?
set -e
[[ "$status" == 1 ]] || fail "the owner's run exited $status"
grep -q "belongs to another user (rpnlockbob)" "$work/planted.err" ||
    fail "the owner was not told whose lock it is: $(cat "$work/planted.err")"
grep -q '"x":6' "$work/planted.out" || fail "the run did not go on read-only: $(cat "$work/planted.out")"
cmp -s "$owned" "$work/owned-before.rpn" || fail "the file was written over"
echo "told: $(head -1 "$work/planted.err")"
