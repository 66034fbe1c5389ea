#!/usr/bin/env bash
# rpn-cli's key mode, driven through tmux, against what a terminal and a
# shell do around it: a second program wanting its state file, output stopped
# by Ctrl+S when a quitting signal comes, Ctrl+Z and fg (after which bash has
# turned bracketed paste off), and a paste of megabytes.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
cli="$(realpath "$1")"
work="$(mktemp -d)"
export XDG_STATE_HOME="$work/state"
state="$work/s.rpn"

source "$(dirname "${BASH_SOURCE[0]}")/tmux_terminal.sh"
json_field() {  # json_field FIELD < json
    python3 -c 'import json,sys; print(json.dumps(json.loads(sys.stdin.read())[sys.argv[1]]))' "$1"
}

# status_of COMMAND...: the exit status, with the output kept in $work/out and
# $work/err.
status_of() {
    set +e
    "$@" >"$work/out" 2>"$work/err"
    local status=$?
    set -e
    echo "$status"
}

# While a key-mode session holds the state file, a script run waits for it,
# then fails with a message and changes nothing; a second interactive session
# shows the state, says that it does not save it, and does not.
"$cli" 1 ENTER --save "$state" >/dev/null
start --state "$state"
wait_for '^ +1\.000000 00 *$'
key 4 2 Enter
wait_for '^Y  4\.200000 01'
cp "$state" "$work/held.rpn"
[[ "$(status_of "$cli" --state "$state" 9 menu:sto:1)" == 1 ]] ||
    fail "a script run did not wait and fail: $(cat "$work/err")"
grep -q "s.rpn: another rpn-cli is using it; nothing was changed" "$work/err" ||
    fail "script run: $(cat "$work/err")"
[[ ! -s "$work/out" ]] || fail "a script run without the lock printed a state"
cmp -s "$state" "$work/held.rpn" || fail "a script run changed the held file"
[[ "$(printf '7 enter\nquit\n' | status_of timeout 60 "$cli" --lines --state "$state")" == 1 ]] ||
    fail "a second session did not fail: $(cat "$work/err")"
grep -q "another rpn-cli session is using it; this session shows it but does not save it" \
    "$work/err" || fail "second session: $(cat "$work/err")"
grep -q '\[ 1\.000000 00\]' "$work/out" || fail "the second session did not show the state"
cmp -s "$state" "$work/held.rpn" || fail "a second session changed the held file"
key q
ended_with 0
[[ "$("$cli" --load "$state" | json_field y)" == 42 ]] || fail "the first session's state was not saved"

# A second session on a terminal asks what to do. In a second window of the
# same terminal: "q" quits and changes nothing; "w" waits until the first
# session ends, then starts from what it saved and saves in its turn.
second() {  # second WINDOW: rpn-cli on the state file in a new window
    tm new-window -d -t ":$1" "sh -c '\"\$0\" --state \"\$1\"; echo status=\$?; sleep 600' '$cli' '$state'"
}
window_shows() {  # window_shows WINDOW REGEX: until a line of that window matches
    for _ in $(seq 300); do
        tm capture-pane -p -t ":$1" | grep -Eq -- "$2" && return 0
        sleep 0.1
    done
    fail "window $1 never showed /$2/: $(tm capture-pane -p -t ":$1")"
}
start --state "$state"
wait_for '^Y  4\.200000 01'
cp "$state" "$work/held.rpn"
second 1
window_shows 1 'Wait until it ends \(w\), go on without saving \(Enter\), or quit \(q\)\?'
tm send-keys -t :1 q Enter
window_shows 1 '^status=0$'
cmp -s "$state" "$work/held.rpn" || fail "the session that quit changed the held file"
second 2
window_shows 2 'or quit \(q\)\?'
tm send-keys -t :2 w Enter
window_shows 2 'waiting for the other session to end'
key 9 Enter q
ended_with 0
window_shows 2 '^Y  9\.000000 00'
tm send-keys -t :2 1 Enter q
window_shows 2 '^status=0$'
[[ "$("$cli" --load "$state" | json_field x)" == 1 ]] || fail "the session that waited did not save"

# Output stopped by Ctrl+S, a key whose draw must wait, then SIGTERM: the
# state is on the disk within two seconds, with that key, and rpn-cli ends by
# the signal with the terminal's modes put back.
start --state "$state"
wait_for '^Y  1\.000000 00'
key Escape
wait_for '^Y  0\.000000 00'
key 5
wait_for '^ +5 *$'
tm send-keys C-s
sleep 0.3
key 6
sleep 0.5
kill -TERM "$(cat "$work/pid")"
sleep 2
out="$("$cli" --load "$state" ENTER)"
[[ "$(json_field x <<<"$out")" == 56 ]] ||
    fail "the state was not saved within 2 s of SIGTERM with output stopped: $out"
tm send-keys C-q
ended_with 143

# Ctrl+Z, fg: bash turned bracketed paste off when it read "fg", and the key
# mode turns it on again, so a paste of "3 4" is a paste, refused as not one
# number, rather than the keys 3, CHS and 4.
terminal "env PS1='$ ' bash --norc --noprofile -i"
wait_for '^\$ ?$'
tm send-keys -l "'$cli' --state '$work/paste.rpn' 2>'$work/stderr'"
tm send-keys Enter
wait_for 'SCI\.6  DEG'
tm send-keys C-z
wait_for 'Stopped'
tm send-keys -l "fg"
tm send-keys Enter
wait_for 'SCI\.6  DEG'
sleep 0.5
tm set-buffer -b numbers "3 4"
tm paste-buffer -p -b numbers
wait_for '^The pasted text "3 4" is not a number; nothing was pasted\.'
screen | grep -Eq '^ +0\.000000 00 *$' || fail "the refused paste changed X"
# A paste far beyond any number is refused whole, and the keys after it act.
python3 -c "print('7' * 2000000, end='')" >"$work/big"
tm load-buffer -b big "$work/big"
tm paste-buffer -p -b big
key 2
wait_for '^ +2 *$'
screen | grep -q '7777' && fail "part of a refused paste reached the display"
key q
wait_for '^\$ ?$'

# Keys typed just before Ctrl+Z act before the stop: 200 additions of 1 sent
# in one burst with Ctrl+Z right behind them, then fg. The terminal, left to
# stop the program itself, would drop the keys not yet read.
terminal "env PS1='$ ' bash --norc --noprofile -i"
wait_for '^\$ ?$'
tm send-keys -l "'$cli' --state '$work/burst.rpn' 2>'$work/stderr'"
tm send-keys Enter
wait_for 'SCI\.6  DEG'
tm send-keys -l "$(printf '1+%.0s' $(seq 200))" \; send-keys C-z
wait_for 'Stopped'
tm send-keys -l "fg"
tm send-keys Enter
wait_for '^ +2\.000000 02 *$'
key q
wait_for '^\$ ?$'
out="$("$cli" --load "$work/burst.rpn" ENTER)"
[[ "$(json_field x <<<"$out")" == 200 ]] || fail "X after 200 additions and Ctrl+Z: $out"

echo "rpn-cli terminal signals: all passed"
