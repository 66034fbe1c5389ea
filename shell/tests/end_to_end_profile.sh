#!/usr/bin/env bash
# The real program under Xvfb and its profile: not-a-number and infinities
# survive restarts in words; a full temporary folder changes nothing; a
# profile too large to read, or one that is not text of ours, is moved aside,
# not replaced, and left in place when no aside name is free; a read-only
# profile stays as it was and the program says so.
# Usage: end_to_end_profile.sh PATH_TO_RPN PATH_TO_RPN_CLI OUTPUT_FOLDER
set -euo pipefail
real_rpn="$(realpath "$1")"
cli="$(realpath "$2")"
out="$3"
mkdir -p "$out"
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/x_session.sh"
e2e_in_xvfb "import python3" "$0" "$@"
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*"
    cat "$out/rpn.log" 2>/dev/null || true
    exit 1
}
keys() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
value() { sed -n "s/^$1=//p" "$profile"; }
rpn="$real_rpn"

# File > Exit by keyboard; the exit status goes to `status`.
exit_through_menu() {
    e2e_open_file_menu
    sleep 0.5
    xdotool key --clearmodifiers x
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end through File > Exit"
    status=0
    wait "$pid" || status=$?
    pid=""
}

# 0 Enter 0 F 1 (->P) leaves not-a-number in Y; the profile writes it as a
# word that reads back.
e2e_start_rpn
keys Escape 0 Return 0 f 1
e2e_exit_through_menu
[[ "$(value RegY)" == nan ]] || fail "the profile's Y after 0 ->P is '$(value RegY)', not nan"

# A state file with -inf and not-a-number in the stack and a register, opened
# from the command line; two restarts later the profile still holds them.
"$cli" 2.5 --save "$out/odd.rpn" >/dev/null
python3 - "$out/odd.rpn" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
at = 14
for _ in range(5):
    at += 4 + 2 * data[at + 3]
# X, Y, Z, T, then the registers 0 to 9.
fields = [2.5, float("-inf"), float("nan"), 1.0] + [0.0] * 4 + [float("-inf")] + [0.0] * 5
struct.pack_into("<14d", data, at, *fields)
open(path, "wb").write(bytes(data))
PY
e2e_start_rpn "$out/odd.rpn"
import -window "$window" "$out/opened.png"
e2e_exit_through_menu
for restart in 1 2; do
    e2e_start_rpn
    import -window "$window" "$out/restart-$restart.png"
    e2e_exit_through_menu
    [[ "$(value RegY)" == -inf ]] || fail "restart $restart: the profile's Y is '$(value RegY)'"
    [[ "$(value RegZ)" == nan ]] || fail "restart $restart: the profile's Z is '$(value RegZ)'"
    [[ "$(value RegS4)" == -inf ]] || fail "restart $restart: register 4 is '$(value RegS4)'"
    [[ "$(value RegX)" == 2.500000e+00 ]] || fail "restart $restart: the profile's X is '$(value RegX)'"
done

# A full temporary folder: the window still starts from the profile (X is
# 2.5, so 2.5 Enter 1 + is 3.5) and saves at the end. The folder is a full
# tmpfs in a mount namespace of the program's own where this runs as root,
# else a name that is no folder.
mkdir -p "$out/full-tmp"
cat >"$out/full-tmp.sh" <<'WRAP'
#!/bin/sh
# full-tmp.sh FOLDER PROGRAM [ARG...]: PROGRAM with TMPDIR on a full FOLDER.
full="$1"
shift
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
    exec unshare -m sh -c '
        mount -t tmpfs -o size=64k tmpfs "$0" || exit 1
        head -c 1000000 /dev/zero >"$0/filler" 2>/dev/null
        TMPDIR="$0" exec "$@"' "$full" "$@"
fi
TMPDIR=/dev/null/none exec "$@"
WRAP
chmod +x "$out/full-tmp.sh"
rpn="$out/full-tmp.sh"
e2e_start_rpn "$out/full-tmp" "$real_rpn"
keys Return 1 plus
e2e_exit_through_menu
rpn="$real_rpn"
[[ "$(value RegX)" == 3.500000e+00 ]] ||
    fail "with a full temporary folder the profile's X is '$(value RegX)', not 3.5"

# A profile of 1 MiB and a byte is not read: it is moved aside, with one line
# saying where, and is still there, whole, after the exit.
python3 - "$profile" <<'PY'
import sys
text = "[ZoqRPN8]\nRegX=9\n; " + "x" * (1 << 20)
open(sys.argv[1], "w").write(text[: (1 << 20) + 1])
PY
cp "$profile" "$out/oversized.conf"
e2e_start_rpn
e2e_exit_through_menu
grep -q "larger than 1 MiB; it is not read; it was moved to .*rpn.conf.damaged" "$out/rpn.log" ||
    fail "no line says where the oversized profile went"
cmp -s "$profile.damaged" "$out/oversized.conf" || fail "the oversized profile was not kept whole"
[[ -n "$(value AngleMode)" ]] || fail "no new profile was written beside the kept one"

# Random bytes, a plain text, UTF-16 and a NUL among settings do not read as
# this program's profile: each is moved aside whole with one line saying
# where, and a new profile is written at exit.
python3 - "$out" <<'PY'
import random, sys
random.seed(9)
out = sys.argv[1]
open(out + "/random.conf", "wb").write(bytes(random.randrange(256) for _ in range(4096)))
open(out + "/text.conf", "wb").write(b"Shopping list: milk, bread\nRegX=9\n")
open(out + "/utf16.conf", "wb").write("[ZoqRPN8]\r\nRegX=9\r\n".encode("utf-16"))
open(out + "/nul.conf", "wb").write(b"[ZoqRPN8]\nRegX=9\n\0\nAngleMode=RAD\n")
PY
for kind in random text utf16 nul; do
    rm -f "$profile" "$profile".damaged*
    cp "$out/$kind.conf" "$profile"
    e2e_start_rpn
    e2e_exit_through_menu
    [[ "$(grep -c '^rpn: ' "$out/rpn.log")" == 1 ]] ||
        fail "$kind profile: not one message: $(cat "$out/rpn.log")"
    grep -q "it is not read; it was moved to .*rpn.conf.damaged\$" "$out/rpn.log" ||
        fail "$kind profile: no line says where it went"
    cmp -s "$profile.damaged" "$out/$kind.conf" || fail "$kind profile was not kept whole"
    [[ "$(value AngleMode)" == DEG ]] || fail "$kind profile: no new profile was written"
done

# With every aside name taken, the damaged profile stays as it was and the
# program says so; nothing is written over it.
rm -f "$profile" "$profile".damaged*
cp "$out/nul.conf" "$profile"
touch "$profile.damaged"
for n in $(seq 2 1000); do : >"$profile.damaged-$n"; done
e2e_start_rpn
exit_through_menu
[[ "$status" == 1 ]] || fail "a damaged profile with no aside name: exit status $status"
grep -q "could not be moved aside (too many damaged copies beside it)" "$out/rpn.log" ||
    fail "a damaged profile with no aside name: no message"
cmp -s "$profile" "$out/nul.conf" || fail "a damaged profile with no aside name was replaced"
[[ ! -e "$profile.damaged-1001" ]] || fail "an aside name past the last was taken"
rm -f "$profile" "$profile".damaged*
cp "$out/RPN.conf" "$profile"

# A read-only profile is read, never replaced; the exit says so, with status 1.
keys_before="$(value RegX)"
chmod 0444 "$profile"
cp "$profile" "$out/read-only.conf"
e2e_start_rpn
keys 7 Return
exit_through_menu
[[ "$status" == 1 ]] || fail "a read-only profile: exit status $status"
grep -q "rpn.conf: the file is read-only; the settings are not saved" "$out/rpn.log" ||
    fail "a read-only profile: no message"
cmp -s "$profile" "$out/read-only.conf" || fail "the read-only profile was replaced"
[[ "$(value RegX)" == "$keys_before" ]] || fail "the read-only profile changed"
chmod 0644 "$profile"

echo "profile: words for infinities, full temporary folder, oversized, damaged and read-only profiles: all passed"
