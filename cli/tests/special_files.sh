#!/usr/bin/env bash
# rpn-cli against names that are not plain files, an entry text far longer
# than the display, and saves killed part way.
#   special_files.sh RPN_CLI [KILLED_SAVES]
set -euo pipefail
cli="$1"
killed_saves="${2:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

json_field() {  # json_field FIELD < json
    python3 -c 'import json,sys; v=json.loads(sys.stdin.read())[sys.argv[1]]; print(json.dumps(v))' "$1"
}

# status_of COMMAND...: the exit status, with standard error kept in $work/stderr.
status_of() {
    set +e
    "$@" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    set -e
    echo "$status"
}

# An empty file name is bad usage, not "no file": nothing is done.
for option in --load --save; do
    [[ "$(status_of "$cli" "$option" "" 1)" == 2 ]] || fail "$option '' is not bad usage"
    grep -q "needs a file name" "$work/stderr" || fail "$option '': no message"
    [[ ! -s "$work/stdout" ]] || fail "$option '': output"
done

# A FIFO without a writer is refused at once (a blocking open would hit the
# timeout), and saving leaves it a FIFO; so is a link to a device.
mkfifo "$work/pipe.rpn"
ln -s /dev/null "$work/null.rpn"
for special in "$work/pipe.rpn" "$work/null.rpn"; do
    [[ "$(status_of timeout 10 "$cli" --load "$special")" == 1 ]] || fail "load of $special"
    grep -q "not a regular file" "$work/stderr" || fail "load of $special: $(cat "$work/stderr")"
    [[ "$(status_of timeout 10 "$cli" 5 --save "$special")" == 1 ]] || fail "save to $special"
    grep -q "not a regular file" "$work/stderr" || fail "save to $special: $(cat "$work/stderr")"
done
[[ -p "$work/pipe.rpn" ]] || fail "the FIFO was replaced"
[[ "$(readlink "$work/null.rpn")" == /dev/null && -c /dev/null ]] || fail "the device link was replaced"

# Saving through a link writes the file it names and keeps the link and the
# file's permission bits.
"$cli" 1 --save "$work/real.rpn" >/dev/null
chmod 0600 "$work/real.rpn"
ln -s real.rpn "$work/link.rpn"
"$cli" 42 --save "$work/link.rpn" >/dev/null
[[ -L "$work/link.rpn" ]] || fail "the link was replaced"
[[ "$(stat -c %a "$work/real.rpn")" == 600 ]] || fail "mode of the replaced file"
[[ "$(json_field x <<<"$("$cli" --load "$work/real.rpn" ENTER)")" == 42 ]] || fail "link target"

# An exponent text of 8,000,000 characters (a 16 MB file) is no text the keys
# make: it is refused, and neither it nor the file to save to is touched.
python3 - "$work/long.rpn" "$work/kept.rpn" <<'PY'
import struct, sys
def text(s):
    data = s.encode("utf-16-le")
    n = len(data) // 2
    head = bytes([n]) if n < 255 else b"\xff\xff\xff" + struct.pack("<I", n)
    return b"\xff\xfe\xff" + head + data
def state(exponent):
    out = struct.pack("<7H", 0, 0, 1, 1, 0, 0, 1)
    out += text("6") + text("") + text(exponent) + text(" ") + text(" ")
    out += bytes(8 * 14) + text("SCI") + struct.pack("<i", 6) + text("") + text("DEG")
    return out + struct.pack("<i", 0) + bytes(8) + struct.pack("<i", 0)
open(sys.argv[1], "wb").write(state("7" * 8000000 + "12"))
open(sys.argv[2], "wb").write(state("12"))
PY
sum_before="$(sha256sum <"$work/long.rpn")"
[[ "$(status_of "$cli" --load "$work/long.rpn" --save "$work/long-again.rpn")" == 1 ]] ||
    fail "a 16 MB exponent loaded"
grep -q "not a state file of this calculator" "$work/stderr" || fail "long exponent: $(cat "$work/stderr")"
[[ "$(sha256sum <"$work/long.rpn")" == "$sum_before" && ! -e "$work/long-again.rpn" ]] ||
    fail "a refused load changed a file"
out="$("$cli" --load "$work/kept.rpn")"
[[ "$(json_field text <<<"$out")" == '" 6       12"' ]] || fail "the keyed exponent: ${out:0:200}"

# Saves killed at random moments, the rename included, never leave a file
# that does not load; the next save removes their temporary files.
# A long token stream keeps each run busy long enough to be killed at any step.
mkdir "$work/kills"
cp "$work/kept.rpn" "$work/kills/target.rpn"
seq 1 20000 | sed 's/$/ +/' >"$work/tokens"
for ((i = 0; i < killed_saves; i++)); do
    "$cli" --load "$work/kept.rpn" --save "$work/kills/target.rpn" <"$work/tokens" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 400)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    "$cli" --load "$work/kills/target.rpn" >/dev/null || fail "target does not load after kill $i"
done
"$cli" --load "$work/kept.rpn" --save "$work/kills/target.rpn" 1 >/dev/null
left="$(find "$work/kills" -name '.target.rpn.tmp-*' | wc -l)"
[[ "$left" == 0 ]] || fail "$left temporary files left after the next save"
echo "ok: $killed_saves killed saves"
