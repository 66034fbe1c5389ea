#!/usr/bin/env bash
# rpn-cli's trail: the key mode's rows below the keys in a real terminal
# (tmux), the trail file kept from one run to the next, the line mode's
# `trail`, `--trail`, scripts keeping none, and hostile trail files.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
cli="$(realpath "$1")"
work="$(mktemp -d)"
export XDG_STATE_HOME="$work/state"
trail="$XDG_STATE_HOME/rpn-cli/trail.tsv"

source "$(dirname "${BASH_SOURCE[0]}")/tmux_terminal.sh"
ended() {
    for _ in $(seq 300); do
        [[ -s "$work/status" ]] && break
        sleep 0.1
    done
    [[ "$(cat "$work/status" 2>/dev/null)" == 0 ]] || fail "rpn-cli did not end with 0"
}

# The key mode: 3 Enter 4 + makes two rows below the display, newest last,
# above the key rows at the bottom.
start
wait_for 'SCI\.6  DEG'
key 3 Enter 4 +
wait_for '^ +7\.000000 00 *$'
wait_for '^  4 \+ +7$'
rows="$(screen)"
enter_row="$(grep -nE '^  3 ENTER +3$' <<<"$rows" | cut -d: -f1)"
plus_row="$(grep -nE '^  4 \+ +7$' <<<"$rows" | cut -d: -f1)"
keys_row="$(grep -nE 'q quit' <<<"$rows" | cut -d: -f1)"
[[ -n "$enter_row" && "$plus_row" -eq $((enter_row + 1)) && "$plus_row" -lt "$keys_row" ]] ||
    fail "the trail rows are not in order above the keys"
key u
wait_for '^  undo +4$'
key q
ended
grep -qxF "$(printf '4 +\t7')" "$trail" || fail "trail.tsv lacks the + line: $(cat "$trail")"
grep -qxF "$(printf 'undo\t4')" "$trail" || fail "trail.tsv lacks the undo line"

# The next run shows the rows again, and a mode key leaves them as they are.
start
wait_for '^  4 \+ +7$'
key Escape
wait_for '^  4 CLR ALL +0$'
key 1 Enter 3 /
wait_for '^  3 / +0\.333333333333$'
key f 7 2
wait_for '^  FIX 2 +0\.333333333333$'
wait_for '^  3 / +0\.333333333333$'
key q
ended

# The line mode's `trail` prints the newest lines; --trail prints the file.
start --lines
wait_for '^> ?$'
key '1 enter 3 /' Enter
wait_for '\[ 0\.33\]'
key trail Enter
wait_for '^  3 / +0\.333333333333$'
wait_for '^  4 \+ +7$'
key quit Enter
ended
printed="$("$cli" --trail)"
grep -qxF "$(printf '3 \xc3\xb7\t0.3333333333333333')" <<<"$printed" ||
    fail "--trail does not print the division whole: $printed"
[[ "$(wc -l <<<"$printed")" -eq "$(wc -l <"$trail")" ]] || fail "--trail is not the file"

# Scripts keep no trail.
before="$(cat "$trail")"
"$cli" 5 ENTER 6 + >/dev/null
[[ "$(cat "$trail")" == "$before" ]] || fail "a script changed the trail"

# A line holding U+009B (a C1 control that opens a terminal command as ESC [
# does): --trail prints no C1 control, and keeps the rest of the line.
printf '3 \xc2\x9b2J\xc3\xb7\t1\n' >"$trail"
"$cli" --trail >"$work/out"
if LC_ALL=C grep -qP '\xc2[\x80-\x9f]' "$work/out"; then
    fail "--trail printed a C1 control: $(od -c "$work/out")"
fi
grep -qF "$(printf '2J\xc3\xb7')" "$work/out" || fail "--trail lost the text: $(od -c "$work/out")"

# Hostile trail files: none is read or lost, each start says so once and
# takes well under the limit (the figure is printed; a hang is stopped).
sum_of() {  # sum_of FILE: a regular file's checksum; a FIFO is not opened
    if [[ -f "$1" ]]; then cksum <"$1"; else stat -c %F "$1" 2>/dev/null || echo missing; fi
}
hostile() {  # hostile NAME: make the file with the commands that follow on stdin
    local name="$1"
    rm -rf "$XDG_STATE_HOME/rpn-cli"
    mkdir -p "$XDG_STATE_HOME/rpn-cli"
    bash -c "$(cat)"
    local kind_before sum_before
    kind_before="$(stat -c %F "$trail" 2>/dev/null || echo missing)"
    sum_before="$(sum_of "$trail")"
    local started ended_at status=0
    started="$(date +%s%N)"
    timeout 20 "$cli" --trail >"$work/out" 2>"$work/err" || status=$?
    ended_at="$(date +%s%N)"
    echo "$name: start took $(((ended_at - started) / 1000000)) ms"
    [[ "$status" -eq 1 ]] || fail "$name: status $status"
    [[ ! -s "$work/out" ]] || fail "$name: printed lines"
    [[ "$(wc -l <"$work/err")" -eq 1 ]] || fail "$name: not one message: $(cat "$work/err")"
    grep -q "trail" "$work/err" || fail "$name: the message does not name the trail"
    # --trail only reads: whatever is there stays where it is, as it is.
    [[ "$(stat -c %F "$trail")" == "$kind_before" ]] || fail "$name: --trail moved it"
    [[ "$(sum_of "$trail")" == "$sum_before" ]] || fail "$name: --trail changed it"
    [[ ! -e "$trail.damaged" && ! -L "$trail.damaged" ]] || fail "$name: --trail kept it aside"
    # The interactive start after it, which keeps the trail, moves a damaged
    # file aside and goes on with an empty trail.
    status=0
    timeout 20 "$cli" --lines </dev/null >/dev/null 2>"$work/err" || status=$?
    case "$kind_before" in
        fifo|directory)
            [[ "$(stat -c %F "$trail")" == "$kind_before" ]] || fail "$name: moved" ;;
        *)
            [[ "$status" -eq 0 ]] || fail "$name: the next start failed: $(cat "$work/err")"
            [[ -e "$trail.damaged" || -L "$trail.damaged" ]] || fail "$name: not kept aside" ;;
    esac
}
hostile "2 MiB of junk" <<<"head -c 2097152 /dev/urandom >'$trail'"
hostile "NUL bytes" <<<"printf '4 +\t7\n\0\0\t1\n' >'$trail'"
hostile "1,000,000 lines" <<<"yes \$'+\t7' | head -n 1000000 >'$trail'"
hostile "a FIFO" <<<"mkfifo '$trail'"
hostile "a folder" <<<"mkdir '$trail'"
hostile "a dangling link" <<<"ln -s '$work/nowhere' '$trail'"
[[ ! -e "$work/nowhere" ]] || fail "the link's target was made"
# A second session that goes on without saving, while the first holds the
# files, leaves the first's trail, state and history as they were when it
# ends; the first then saves its own. Key mode, then line mode for the history.
rm -rf "$XDG_STATE_HOME/rpn-cli"
printf '2 ENTER\n3 +\nquit\n' | "$cli" --lines >/dev/null
kept="$XDG_STATE_HOME/rpn-cli"
sums() { cksum "$kept/trail.tsv" "$kept/state.rpn" "$kept/history"; }
[[ -s "$kept/history" && -s "$kept/trail.tsv" ]] || fail "the line mode kept no history or trail"
start
wait_for 'SCI\.6  DEG'
key 4 +
wait_for '^  4 \+ +9$'
before="$(sums)"
for mode in keys lines; do
    args=""
    [[ "$mode" == lines ]] && args="--lines"
    tm new-window "'$cli' $args; echo second ended \$?; sleep 600"
    wait_for 'go on without saving'
    tm send-keys Enter
    if [[ "$mode" == keys ]]; then
        wait_for 'SCI\.6  DEG'
        key 7 Enter 8 '*'
        wait_for '^  8 \* +56$'
        key q
    else
        wait_for '^> ?$'
        tm send-keys -l '7 enter 8 *'
        tm send-keys Enter
        wait_for '5\.600000 01'
        tm send-keys -l quit
        tm send-keys Enter
    fi
    wait_for '^second ended 1$'
    [[ "$(sums)" == "$before" ]] || fail "the second session ($mode) changed the first's files"
    tm kill-window
done
key q
ended
grep -qxF "$(printf '4 +\t9')" "$kept/trail.tsv" || fail "the first session's trail was not saved"
grep -qF '56' "$kept/trail.tsv" && fail "the second session's lines reached the trail"
echo "PASS"
