#!/usr/bin/env bash
# rpn-cli against what a careless or hostile user hands it: read-only files,
# escape sequences in tokens and file names, tokens and lines beyond any
# number's length, infinities in a state file, a history of another program
# or behind another user's link, and a reader that goes away.
#   rpn_cli_bounded_input.sh RPN_CLI
set -euo pipefail
cli="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_STATE_HOME="$work/state"
history="$XDG_STATE_HOME/rpn-cli/history"
json_field() {  # json_field FIELD < json
    python3 -c 'import json,sys; print(json.dumps(json.loads(sys.stdin.read())[sys.argv[1]]))' "$1"
}
# status_of COMMAND...: the exit status, with the output kept in $work/stdout
# and $work/stderr.
status_of() {
    set +e
    "$@" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    set -e
    echo "$status"
}
no_escape() {  # no_escape WHAT FILE...: no byte of a terminal command in the files
    ! LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "${@:2}" || fail "$1: a control character reached the terminal"
}

# Read-only means read-only: a state file without write bits for its owner is
# loaded, never replaced, and the run fails with a message. Root included.
"$cli" 42 --save "$work/ro.rpn" >/dev/null
chmod 0444 "$work/ro.rpn"
cp "$work/ro.rpn" "$work/ro-before.rpn"
[[ "$(status_of "$cli" --state "$work/ro.rpn" 1 +)" == 1 ]] || fail "--state on a 0444 file did not fail"
grep -q "ro.rpn: the file is read-only" "$work/stderr" || fail "read-only: $(cat "$work/stderr")"
cmp -s "$work/ro.rpn" "$work/ro-before.rpn" || fail "the read-only state file was replaced"
[[ "$(stat -c %a "$work/ro.rpn")" == 444 ]] || fail "the read-only file's mode changed"

# Nothing from a token or a file name reaches the terminal as a command.
[[ "$(printf '5 \033]2;X\007 +' | "$cli" 2>&1 | grep -c $'\033' || true)" == 0 ]] ||
    fail "a piped token's escape sequence reached the terminal"
status="$(status_of "$cli" $'7 \e]2;PWNED\a')"
[[ "$status" == 2 ]] || fail "an unknown token in the arguments: exit status $status"
no_escape "token in the arguments" "$work/stderr"
hostile_name=$'\e]2;PWNED\a.rpn'
head -c 5 "$work/ro-before.rpn" >"$work/$hostile_name"
status="$(cd "$work" && status_of "$cli" --state "$hostile_name" 1)"
[[ "$status" == 1 ]] || fail "a damaged state file with an escape in its name: exit status $status"
grep -q "cannot load" "$work/stderr" || fail "damaged file: $(cat "$work/stderr")"
no_escape "state file name" "$work/stderr"

# A token longer than 4 KiB is refused whole and nothing is saved; input of
# many tokens acts token by token.
"$cli" 5 --save "$work/long.rpn" >/dev/null
cp "$work/long.rpn" "$work/long-before.rpn"
status="$(python3 -c "print('1 ' + '9' * 5000 + ' +')" | status_of "$cli" --state "$work/long.rpn")"
[[ "$status" == 2 ]] || fail "an overlong token: exit status $status"
grep -q "longer than 4096 bytes" "$work/stderr" || fail "overlong token: $(cat "$work/stderr")"
[[ ! -s "$work/stdout" ]] || fail "an overlong token still printed a state"
cmp -s "$work/long.rpn" "$work/long-before.rpn" || fail "an overlong token changed the state file"
out="$(python3 -c "print('0', '1 + ' * 20000, '1' * 4096)" | "$cli")"
[[ "$(json_field y <<<"$out")" == 20000 ]] || fail "20,000 tokens on standard input: ${out:0:300}"

# Infinities and not-a-number stay in a state file, bit for bit, run after run.
"$cli" --state "$work/odd.rpn" 2.5 >/dev/null
python3 - "$work/odd.rpn" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
# The first number field follows the seven flags and five strings.
at = 14
for _ in range(5):
    at += 4 + 2 * data[at + 3]
# X, Y, Z, T, then the registers; X is finite, as the display replaces an
# error in X when it is built.
fields = [2.5, float("-inf"), float("nan"), float("inf")] + [float("-inf")] * 10
struct.pack_into("<14d", data, at, *fields)
open(path, "wb").write(bytes(data))
PY
cp "$work/odd.rpn" "$work/odd-before.rpn"
"$cli" --state "$work/odd.rpn" </dev/null >/dev/null
"$cli" --state "$work/odd.rpn" </dev/null >"$work/stdout"
cmp -s "$work/odd.rpn" "$work/odd-before.rpn" || fail "infinities or not-a-number changed after two runs"
[[ "$(json_field regs <<<"$(cat "$work/stdout")")" == '["-inf", "-inf", "-inf", "-inf", "-inf", "-inf", "-inf", "-inf", "-inf", "-inf"]' ]] ||
    fail "registers of -inf: $(cat "$work/stdout")"

# The line mode: a line over 4 KiB is refused and kept out of the history;
# the lines around it act.
lines() {  # lines [ARG...] < input: the line mode on a pipe; prints the exit status
    status_of timeout 60 "$cli" --lines "$@"
}
status="$(python3 -c "print('3 enter'); print('4 ' * 3000); print('4 +'); print('quit')" |
    lines --state "$work/lines.rpn")"
[[ "$status" == 0 ]] || fail "overlong line: exit status $status: $(tail -c 500 "$work/stderr")"
grep -q "the line is longer than 4096 bytes" "$work/stderr" || fail "overlong line: no message"
grep -q '\[ 7\.000000 00\]' "$work/stdout" || fail "the lines around an overlong one did not act"
# The editor's file writes a space as \040.
grep -q '4\\0404\\0404' "$history" && fail "an overlong line went into the history"
grep -q '^4\\040+$' "$history" || fail "the history lost an accepted line"

# A history file the user cannot write is read, never replaced, and the run
# fails with a message.
chmod 0444 "$history"
cp "$history" "$work/history-before"
status="$(printf '5 enter\nquit\n' | lines --state "$work/lines.rpn")"
[[ "$status" == 1 ]] || fail "read-only history: exit status $status"
grep -q "history.*read-only" "$work/stderr" || fail "read-only history: $(cat "$work/stderr")"
cmp -s "$history" "$work/history-before" || fail "the read-only history was replaced"
chmod 0600 "$history"

# A history file of another kind is moved aside, with a message, not replaced.
printf 'some notes\nof the user\n' >"$history"
status="$(printf '6 enter\nquit\n' | lines --state "$work/lines.rpn")"
[[ "$status" == 0 ]] || fail "foreign history: exit status $status: $(cat "$work/stderr")"
grep -q "not a line history of rpn-cli; it was moved to .*history.damaged" "$work/stderr" ||
    fail "foreign history: $(cat "$work/stderr")"
[[ "$(cat "$history.damaged")" == $'some notes\nof the user' ]] || fail "the foreign history was not kept"
grep -q '^6\\040enter$' "$history" || fail "no new history after the foreign one"

# A history written by an earlier version, with a line of megabytes: the
# line is dropped at the start, the others kept.
python3 - "$history" <<'PY'
import sys
open(sys.argv[1], "w").write("_HiStOrY_V2_\n1\\040enter\n" + "2" * 3000000 + "\n3\\040enter\n")
PY
status="$(printf 'quit\n' | lines --state "$work/lines.rpn")"
[[ "$status" == 0 ]] || fail "history with a huge line: exit status $status"
(($(stat -c %s "$history") < 1000)) || fail "the huge line stayed in the history"
grep -q '^3\\040enter$' "$history" || fail "the history lost its short lines: $(head -c 300 "$history")"

# A history that is a link to another user's file is not written through.
if [[ "$(id -u)" == 0 ]]; then
    printf '_HiStOrY_V2_\n8\\040enter\n' >"$work/theirs"
    chown 65534:65534 "$work/theirs"
    chmod 0666 "$work/theirs"
    cp "$work/theirs" "$work/theirs-before"
    rm -f "$history"
    ln -s "$work/theirs" "$history"
    status="$(printf '9 enter\nquit\n' | lines --state "$work/lines.rpn")"
    [[ "$status" == 1 ]] || fail "history linked to another user's file: exit status $status"
    grep -q "another user" "$work/stderr" || fail "linked history: $(cat "$work/stderr")"
    cmp -s "$work/theirs" "$work/theirs-before" || fail "another user's file was written through a link"
    rm -f "$history"
fi

# A reader that goes away (SIGPIPE) still leaves the state and the history
# saved, and the run ends by that signal.
rm -f "$work/pipe.rpn"
set +e
(printf '2 enter 3 +\n'; sleep 1; printf '4 *\n'; sleep 1; printf '5 +\n'; sleep 5) |
    timeout 60 "$cli" --lines --state "$work/pipe.rpn" 2>"$work/stderr" | head -c 1 >/dev/null
statuses=("${PIPESTATUS[@]}")
set -e
[[ "${statuses[1]}" == 141 ]] || fail "a closed pipe: exit status ${statuses[1]}, not by SIGPIPE"
[[ -s "$work/pipe.rpn" ]] || fail "a closed pipe: the state was not saved"
"$cli" --load "$work/pipe.rpn" >"$work/stdout"
[[ "$(json_field x <"$work/stdout")" == 5 || "$(json_field x <"$work/stdout")" == 20 ]] ||
    fail "a closed pipe: the saved state holds $(cat "$work/stdout")"
grep -q '^2\\040enter\\0403\\040+$' "$history" || fail "a closed pipe: the history was not saved"

echo "rpn-cli bounded input: all passed"
