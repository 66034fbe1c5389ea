#!/usr/bin/env bash
# rpn-cli's programs: XEQ, R/S and SST as tokens in scripts, --program,
# --programs, --max-steps, SIGINT during a run, the line mode's `programs`,
# and in a real terminal (tmux) x and a name, and Escape during a run.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
cli="$(realpath "$1")"
work="$(mktemp -d)"
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
mkdir -p "$work/own"

source "$(dirname "${BASH_SOURCE[0]}")/tmux_terminal.sh"

json_field() {  # json_field FIELD < json
    python3 -c 'import json,sys; v=json.loads(sys.stdin.read())[sys.argv[1]]; print(json.dumps(v))' "$1"
}

printf 'LBL a\nGTO a\n' >"$work/own/spin.rpnp"
# Keys 1, stops for the person's number, then adds 2 to it.
printf '1\nSTOP\n2\n+\n' >"$work/own/pause.rpnp"
# Calls an example by name, then squares what it left.
printf 'XEQ factorial\nx^2\n' >"$work/own/square.rpnp"
own=(--program "$work/own/spin.rpnp" --program "$work/own/pause.rpnp"
    --program "$work/own/square.rpnp")

# Tokens | JSON field | its value. The examples give what their comments say.
while IFS='|' read -r tokens field want; do
    [[ -z "$tokens" ]] && continue
    # shellcheck disable=SC2086  # the tokens are words
    out="$("$cli" "${own[@]}" $tokens 2>"$work/stderr")" || fail "$tokens: status $?"
    got="$(json_field "$field" <<<"$out")"
    [[ "$got" == "$want" ]] || fail "$tokens: $field is $got, not $want"
done <<'TABLE'
10 XEQ factorial                 |x|3628800
5 XEQ factorial                  |x|120
0 XEQ factorial                  |x|1
1 ENTER -3 ENTER 2 XEQ quadratic |x|2
1 ENTER -3 ENTER 2 XEQ quadratic |y|1
2 ENTER 4 ENTER -6 XEQ quadratic |x|1
2 ENTER 4 ENTER -6 XEQ quadratic |y|-3
200000 ENTER 6 ENTER 30 XEQ loan |x|1199.1010503055138
10000 ENTER 12 ENTER 1 XEQ loan  |x|888.4878867834161
4 XEQ square                     |x|576
10 XEQ factorial UNDO            |display|" 10"
10 XEQ factorial UNDO REDO       |x|3628800
XEQ pause                        |x|1
XEQ pause 5 R/S                  |x|7
XEQ pause 5 R/S                  |y|1
XEQ pause 5 SST SST              |x|7
XEQ pause 5 SST SST              |y|1
TABLE

# A run the runner cannot finish: an error on the display names the program,
# its line and its step; the state stays as the steps made it.
out="$("$cli" 1 ENTER 0 ENTER 1 XEQ quadratic 2>"$work/stderr")"
[[ "$(json_field error <<<"$out")" == '"ERROR: NaN"' ]] || fail "quadratic without real roots: $out"
grep -qF 'Program "quadratic", line 22 (SQRT): ERROR: NaN' "$work/stderr" ||
    fail "the error does not name the step: $(cat "$work/stderr")"

# What is refused before anything runs: exit status 2, no state printed or
# saved, and a message naming the file and line. Each row: a file's text (as
# printf takes it; none for no file), the tokens, what stderr says.
while IFS='|' read -r text tokens says; do
    [[ -z "$tokens" ]] && continue
    args=()
    if [[ -n "$text" ]]; then
        # shellcheck disable=SC2059  # the text is a printf format
        printf "$text" >"$work/own/bad.rpnp"
        args=(--program "$work/own/bad.rpnp")
    fi
    rm -f "$work/kept.rpn"
    status=0
    # shellcheck disable=SC2086
    "$cli" "${args[@]}" --state "$work/kept.rpn" $tokens >"$work/stdout" 2>"$work/stderr" ||
        status=$?
    [[ $status -eq 2 ]] || fail "$tokens: status $status, not 2"
    [[ ! -s "$work/stdout" && ! -e "$work/kept.rpn" ]] || fail "$tokens: something ran"
    grep -qF -- "$says" "$work/stderr" || fail "$tokens: stderr lacks $says: $(cat "$work/stderr")"
    # Standard input reads the program before the tokens after it act.
    status=0
    # shellcheck disable=SC2086
    echo $tokens | "$cli" "${args[@]}" --state "$work/kept.rpn" >"$work/stdout" 2>"$work/stderr" ||
        status=$?
    [[ $status -eq 2 && ! -s "$work/stdout" && ! -e "$work/kept.rpn" ]] ||
        fail "$tokens from standard input: status $status, or something ran"
    grep -qF -- "$says" "$work/stderr" || fail "$tokens from standard input: $(cat "$work/stderr")"
done <<'TABLE'
1\nFOO\n+\n          |5 XEQ bad 1 +        |bad.rpnp: line 2: unknown step "FOO"
LBL a\nGTO b\n        |5 XEQ bad            |bad.rpnp: line 2:
XEQ nowhere\n          |5 XEQ bad            |no program named "nowhere"
1\n\xff\n            |5 XEQ bad            |bad.rpnp was not read: it is not UTF-8 text
                        |5 XEQ missing        |no program named "missing"
                        |5 XEQ                |XEQ needs the name of a program
TABLE

# A runaway program spends its steps: exit status 4, the state still printed.
status=0
"$cli" "${own[@]}" --max-steps 1000 XEQ spin >"$work/stdout" 2>"$work/stderr" || status=$?
[[ $status -eq 4 ]] || fail "--max-steps 1000: status $status, not 4"
[[ -s "$work/stdout" ]] || fail "--max-steps 1000 printed no state"
grep -qF 'Program "spin", line 2 (GTO a): stopped after 1000 steps' "$work/stderr" ||
    fail "--max-steps message: $(cat "$work/stderr")"
for bad in 0 -5 ten ''; do
    status=0
    "$cli" --max-steps "$bad" 1 >/dev/null 2>&1 || status=$?
    [[ $status -eq 2 ]] || fail "--max-steps '$bad': status $status, not 2"
done

# SIGINT ends a running program within a second: the state its steps made is
# saved with --state, the tokens after it never act, exit status 4.
rm -f "$work/kept.rpn"
"$cli" "${own[@]}" --max-steps 100000000000 --state "$work/kept.rpn" 7 XEQ spin 99 >"$work/stdout" 2>"$work/stderr" &
pid=$!
sleep 1
kill -INT "$pid"
sent=$(date +%s%N)
status=0
wait "$pid" || status=$?
took=$((($(date +%s%N) - sent) / 1000000))
[[ $status -eq 4 ]] || fail "SIGINT during a run: status $status, not 4"
((took < 1000)) || fail "SIGINT took $took ms to end the run"
grep -qF 'Program "spin"' "$work/stderr" && grep -qF 'interrupted' "$work/stderr" ||
    fail "SIGINT message: $(cat "$work/stderr")"
[[ "$(json_field x <"$work/stdout")" == 7 ]] || fail "after SIGINT: $(cat "$work/stdout")"
[[ "$(json_field x <<<"$("$cli" --load "$work/kept.rpn" </dev/null)")" == 7 ]] ||
    fail "the state was not saved after SIGINT"

# --programs: every program once, with where it comes from; the user's own
# program hides the example of the same name.
mkdir -p "$XDG_DATA_HOME/zoqrpn/programs"
printf 'x^2\n' >"$XDG_DATA_HOME/zoqrpn/programs/loan.rpnp"
listed="$("$cli" --program "$work/own/spin.rpnp" --programs)"
while IFS='|' read -r name origin; do
    grep -qE "^$name	$origin	" <<<"$listed" || fail "--programs lacks $name ($origin): $listed"
done <<'TABLE'
factorial|example
quadratic|example
loan|user
spin|given
TABLE
[[ "$(wc -l <<<"$listed")" -eq 4 ]] || fail "--programs lists a program twice: $listed"
[[ "$(json_field x <<<"$("$cli" 9 XEQ loan)")" == 81 ]] || fail "the user's loan did not run"
rm "$XDG_DATA_HOME/zoqrpn/programs/loan.rpnp"

# The line mode: `programs` lists them, XEQ runs one as a token.
start --lines "${own[@]}"
wait_for '^> ?$'
key programs Enter
wait_for '^factorial  example  '
key '10 XEQ factorial' Enter
wait_for '\[ 3\.628800 06\]'
key quit Enter
ended_with 0

# The key mode: x, a name and Enter run it; the trail row shows the run's
# line; X is bit for bit the X a script gets. Escape interrupts a runaway
# program, and the calculator then answers keys.
start "${own[@]}" --max-steps 100000000000 --state "$work/keys.rpn"
wait_for 'SCI\.6  DEG'
key 1 0 x
wait_for 'XEQ *$'
key f a c t o r i a l Enter
wait_for '^ +3\.628800 06 *$'
wait_for '^  (10 )?XEQ factorial +3,628,800$'
key q
ended_with 0
script="$("$cli" 10 XEQ factorial)"
keyed="$("$cli" --load "$work/keys.rpn" </dev/null)"
[[ "$(json_field x <<<"$keyed")" == "$(json_field x <<<"$script")" ]] ||
    fail "the key mode's factorial $keyed differs from the script's $script"
start "${own[@]}" --max-steps 100000000000 --state "$work/spin.rpn"
wait_for 'SCI\.6  DEG'
key x s p i n Enter
wait_for 'running; Escape interrupts'
sleep 0.5
tm send-keys Escape
sent=$(date +%s%N)
wait_for 'interrupted'
took=$((($(date +%s%N) - sent) / 1000000))
((took < 1000)) || fail "Escape took $took ms to interrupt the run"
key 2 +
wait_for '^ +2\.000000 00 *$'
# x Enter alone is e^x; x then Escape leaves without running anything; after
# F, x is LN.
key x Escape 0 x Enter
wait_for '^ +1\.000000 00 *$'
key f x
wait_for '^ +0\.000000 00 *$'
# A STOP waits for the person's number; x R/S Enter goes on.
key x p a u s e Enter
wait_for 'Program "pause", line 2 \(STOP\): stopped'
key 5 x R / S Enter
wait_for '^ +7\.000000 00 *$'
key x R / S Enter
wait_for 'no program is stopped'
key q
ended_with 0
