#!/usr/bin/env bash
# rpn-cli as scripts use it: arguments, standard input, exit codes, state files.
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

json_field() {  # json_field FIELD < json
    python3 -c 'import json,sys; v=json.loads(sys.stdin.read())[sys.argv[1]]; print(json.dumps(v))' "$1"
}

out="$("$cli" 3 ENTER 4 +)"
[[ "$(json_field display <<<"$out")" == '" 7.000000 00"' ]] || fail "display of 3 ENTER 4 +: $out"
[[ "$(json_field x <<<"$out")" == 7 ]] || fail "x of 3 ENTER 4 +: $out"
[[ "$(json_field reading <<<"$out")" == '"7.000000 times ten to the 0"' ]] ||
    fail "reading of 3 ENTER 4 +: $out"
python3 - "$out" <<'PY' || fail "JSON keys: $out"
import json, sys
keys = list(json.loads(sys.argv[1]).keys())
assert keys == ["display", "text", "point", "x", "y", "z", "t", "lastx", "regs", "lines", "mode",
                "angle", "shift", "prefix", "entry", "lift", "clicks", "brightness", "clipboard",
                "reading", "error"], keys
PY

# An error on the display is named in the JSON; --strict makes it the exit
# status, and leaves a run that ends without one alone.
shown="$("$cli" 1 ENTER 0 /)"
[[ "$(json_field error <<<"$shown")" == '"ERROR: Inf"' ]] || fail "error of 1 ENTER 0 /: $shown"
[[ "$(json_field error <<<"$("$cli" 1 ENTER 0 / 5)")" == null ]] || fail "error after the next key"
set +e
"$cli" --strict 1 ENTER 0 / >"$work/stdout"
status=$?
set -e
[[ $status -eq 3 ]] || fail "--strict with an error: status $status"
[[ "$(json_field error <"$work/stdout")" == '"ERROR: Inf"' ]] || fail "--strict did not print the state"
"$cli" --strict 1 ENTER 0 / CLX >/dev/null || fail "--strict without an error at the end"
[[ "$(json_field x <<<"$("$cli" -1.5e-3 ENTER 1e3 '*')")" == -1.5 ]] || fail "number tokens"

# Copy gives X whole, and pasting that text in another run brings the same
# double back: the JSON writes the shortest text of a double, which names it alone.
for keys in "3 1/x" "6.02e-23" "0 CHS ENTER" "9.999999999e99" "1.1" "2 SQRT"; do
    # shellcheck disable=SC2086 # the keys are separate tokens
    first="$("$cli" $keys menu:copy)"
    # shellcheck disable=SC2086
    copied="$(python3 -c 'import json,sys; print(json.loads(sys.stdin.read())["clipboard"])' <<<"$first")"
    kept="$("$cli" $keys ENTER)"
    again="$("$cli" 7 menu:paste:"$copied")"
    python3 - "$kept" "$again" <<'PY' || fail "$keys copied as $copied did not paste back whole"
import json, struct, sys
kept, again = (json.loads(arg) for arg in sys.argv[1:])
bits = lambda value: struct.pack("<d", value)
assert bits(again["x"]) == bits(kept["x"]), (again["x"], kept["x"])
assert again["y"] == 7, again["y"]
PY
done
[[ "$("$cli" 3 1/x menu:copy | json_field clipboard)" == '"0.3333333333333333"' ]] ||
    fail "1/3 is not copied whole"

# A text that is not wholly one number changes nothing, and says so once.
refused="$("$cli" 5 ENTER menu:paste:12abc 2>"$work/stderr")" || fail "a refused paste ended the run"
[[ "$(json_field x <<<"$refused")" == 5 && "$(json_field z <<<"$refused")" == 0 &&
    "$(json_field lift <<<"$refused")" == false ]] ||
    fail "the paste of 12abc changed the stack: $refused"
[[ "$(cat "$work/stderr")" == 'rpn-cli: The pasted text "12abc" is not a number; nothing was pasted.' ]] ||
    fail "the refused paste said: $(cat "$work/stderr")"
[[ "$(json_field x <<<"$(LC_ALL=C "$cli" 'menu:paste:108,013.19' 2 '*')")" == 216026.38 ]] ||
    fail "the display's grouping is not pasted as the number it shows"

# Tokens from a pipe give the same result.
[[ "$(echo "3 enter
4 +" | "$cli")" == "$out" ]] || fail "tokens from standard input"

# An unknown token stops before anything is done, with status 2.
set +e
"$cli" 1 ENTER --save "$work/never.rpn" nonsense + >"$work/stdout" 2>"$work/stderr"
status=$?
set -e
[[ $status -eq 2 ]] || fail "unknown token exit status $status"
grep -q "nonsense" "$work/stderr" || fail "message does not name the token"
[[ ! -s "$work/stdout" && ! -e "$work/never.rpn" ]] || fail "something was done before the error"

# UNDO takes back the last token and REDO brings it again; a CLR ALL from
# the keyboard gives back the registers it cleared.
out="$("$cli" 3 ENTER 4 + UNDO)"
[[ "$(json_field display <<<"$out")" == '" 4"' && "$(json_field y <<<"$out")" == 3 ]] ||
    fail "3 ENTER 4 + UNDO: $out"
out="$("$cli" 3 ENTER 4 + UNDO REDO)"
[[ "$(json_field x <<<"$out")" == 7 ]] || fail "3 ENTER 4 + UNDO REDO: $out"
out="$("$cli" 5 STO 3 vk:27 UNDO)"
[[ "$(json_field regs <<<"$out")" == "[0, 0, 0, 5, 0, 0, 0, 0, 0, 0]" ]] ||
    fail "5 STO 3 vk:27 UNDO: $out"
# The history belongs to one run: it is not in the state file.
"$cli" --state "$work/undo.rpn" 6 ENTER >/dev/null
out="$("$cli" --state "$work/undo.rpn" UNDO)"
[[ "$(json_field y <<<"$out")" == 6 ]] || fail "UNDO reached into an earlier run: $out"

for option in --help -h; do
    "$cli" "$option" | grep -q "Usage: rpn-cli" || fail "$option"
done
for option in --version -v; do
    "$cli" "$option" | grep -Eq '^rpn-cli [0-9]+\.[0-9]+' || fail "$option"
done

# State files: the reset state is 194 bytes and loads back to the same bytes.
"$cli" --save "$work/reset.rpn" >/dev/null
[[ "$(stat -c %s "$work/reset.rpn")" == 194 ]] || fail "reset file size"
"$cli" --load "$work/reset.rpn" --save "$work/again.rpn" >/dev/null
cmp -s "$work/reset.rpn" "$work/again.rpn" || fail "reset file does not round-trip"

# A half-keyed number and a third survive to the last bit.
"$cli" 1 ENTER 3 / 4 2 . --save "$work/third.rpn" >/dev/null
out="$("$cli" --load "$work/third.rpn" 5 ENTER)"
[[ "$(json_field x <<<"$out")" == 42.5 ]] || fail "entry does not go on after load: $out"
[[ "$(json_field z <<<"$out")" == 0.3333333333333333 ]] || fail "1/3 lost bits: $out"

# A truncated file changes nothing and says why; so does a missing one.
head -c 100 "$work/third.rpn" >"$work/short.rpn"
for bad in "$work/short.rpn" "$work/missing.rpn"; do
    set +e
    "$cli" --load "$bad" 1 >"$work/stdout" 2>"$work/stderr"
    status=$?
    set -e
    [[ $status -eq 1 ]] || fail "bad file $bad: status $status"
    grep -q "$(basename "$bad")" "$work/stderr" || fail "message does not name $bad"
    [[ ! -s "$work/stdout" ]] || fail "output after a failed load"
done

# A save that cannot be written is reported with status 1.
set +e
"$cli" 7 --save "$work/no-such-folder/x.rpn" >/dev/null 2>"$work/stderr"
status=$?
set -e
[[ $status -eq 1 ]] || fail "save into a missing folder: status $status"
grep -q "x.rpn" "$work/stderr" || fail "save message does not name the file"

# A file with every value far outside what keys make is refused before any of
# it reaches the calculator.
python3 - "$work/wild.rpn" <<'PY'
import struct, sys
def text(s):
    data = s.encode("utf-16-le", "surrogatepass")
    n = len(data) // 2
    head = b"\xff\xfe\xff" + (bytes([n]) if n < 255 else b"\xff" + struct.pack("<H", n))
    return head + data
out = struct.pack("<7H", 1, 1, 1, 1, 1, 1, 1)
out += text("9" * 300) + text("") + text("123") + text("\ud800") + text("")
out += struct.pack("<14d", float("nan"), float("inf"), -1e308, 5e-324, *([1e300] * 10))
out += text("FIX") + struct.pack("<i", 1000) + text("HYP" * 100) + text("") + struct.pack("<i", -2147483648)
out += struct.pack("<d", float("-inf")) + struct.pack("<i", 2147483647)
open(sys.argv[1], "wb").write(out)
PY
set +e
"$cli" --load "$work/wild.rpn" ENTER >"$work/stdout" 2>"$work/stderr"
status=$?
set -e
[[ $status -eq 1 ]] || fail "wild state: status $status"
grep -q "not a state file of this calculator" "$work/stderr" || fail "wild state: $(cat "$work/stderr")"

# --state carries a script's state from one run to the next: a missing file is
# a fresh start and is created at the end; a damaged one stops the run and is
# kept as it was; --load still wins over it for the start.
"$cli" --state "$work/s.rpn" 3 ENTER >/dev/null
out="$("$cli" --state "$work/s.rpn" 4 +)"
[[ "$(json_field x <<<"$out")" == 7 ]] || fail "--state did not carry the stack: $out"
out="$("$cli" --state "$work/s.rpn" --load "$work/reset.rpn" 2)"
[[ "$(json_field y <<<"$out")" == 0 ]] || fail "--load did not replace the --state start: $out"
head -c 30 "$work/third.rpn" >"$work/damaged.rpn"
cp "$work/damaged.rpn" "$work/damaged-before.rpn"
set +e
"$cli" --state "$work/damaged.rpn" 1 + >"$work/stdout" 2>"$work/stderr"
status=$?
set -e
[[ $status -eq 1 ]] || fail "damaged --state file: status $status"
grep -q "damaged.rpn" "$work/stderr" || fail "message does not name the damaged file"
[[ ! -s "$work/stdout" ]] || fail "output after a damaged --state file"
cmp -s "$work/damaged.rpn" "$work/damaged-before.rpn" || fail "damaged --state file was changed"
for bad in "--state" "--state ''"; do
    set +e
    eval "\"\$cli\" 1 $bad" >/dev/null 2>&1
    status=$?
    set -e
    [[ $status -eq 2 ]] || fail "rpn-cli 1 $bad: status $status"
done

# Scripts leave the interactive calculator's state alone.
XDG_STATE_HOME="$work/xdg" "$cli" 5 ENTER >/dev/null
echo 5 | XDG_STATE_HOME="$work/xdg" "$cli" >/dev/null
[[ ! -e "$work/xdg" ]] || fail "a script touched the state folder"

echo "rpn-cli end to end: all passed"
