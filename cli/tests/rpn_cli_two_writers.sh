#!/usr/bin/env bash
# Two scripts changing one state file at once: each run holds the file from
# its load to its save, so no increment of either is lost, and a run that
# cannot get the file changes nothing.
#   rpn_cli_two_writers.sh RPN_CLI [RUNS]
set -euo pipefail
cli="$1"
runs="${2:-500}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
json_field() {  # json_field FIELD < json
    python3 -c 'import json,sys; print(json.dumps(json.loads(sys.stdin.read())[sys.argv[1]]))' "$1"
}

state="$work/s.rpn"
count() {  # count REGISTER: RUNS increments of one register, one run each
    local i
    for ((i = 0; i < runs; i++)); do
        "$cli" --state "$state" "menu:rcl:$1" 1 + "menu:sto:$1" >/dev/null 2>>"$work/errors-$1" ||
            echo "run $i exited $?" >>"$work/errors-$1"
    done
}
count 1 &
first=$!
count 2
wait "$first"
for register in 1 2; do
    [[ ! -s "$work/errors-$register" ]] || fail "register $register: $(head -5 "$work/errors-$register")"
done
regs="$("$cli" --load "$state" | json_field regs)"
[[ "$regs" == "[0, $runs, $runs, 0, 0, 0, 0, 0, 0, 0]" ]] || fail "registers after two writers: $regs"

# A run that cannot get the file within its wait says so, fails, and leaves
# the file as it was.
cp "$state" "$work/before.rpn"
flock "$work/.s.rpn.lock" sleep 30 &
holder=$!
sleep 0.5
set +e
"$cli" --state "$state" 7 menu:sto:1 >"$work/stdout" 2>"$work/stderr"
status=$?
set -e
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
[[ "$status" == 1 ]] || fail "a run without the lock exited $status"
grep -q "s.rpn: another rpn-cli is using it; nothing was changed" "$work/stderr" ||
    fail "no message for the held file: $(cat "$work/stderr")"
[[ ! -s "$work/stdout" ]] || fail "a run without the lock printed a state"
cmp -s "$state" "$work/before.rpn" || fail "a run without the lock changed the file"
echo "two writers: $runs + $runs increments kept"
