#!/usr/bin/env bash
# rpn-cli in a terminal, driven through tmux: the key mode's screen after real
# keys, the terminal's modes after every way out, the state and the line
# history from one run to the next.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
cli="$(realpath "$1")"
work="$(mktemp -d)"
export XDG_STATE_HOME="$work/state"
state="$XDG_STATE_HOME/rpn-cli/state.rpn"

source "$(dirname "${BASH_SOURCE[0]}")/tmux_terminal.sh"
wait_last() {  # wait_last REGEX: until the last display line drawn matches
    for _ in $(seq 300); do
        screen | grep -F '  [' | tail -n 1 | grep -Eq -- "$1" && return 0
        sleep 0.1
    done
    fail "the last display line never showed /$1/"
}
shows() { screen | grep -Eq -- "$1" || fail "the screen does not show /$1/"; }
# Key mode: keys act as they are pressed; the display, the stack lines and the
# tags are drawn in place. q quits and the state is saved.
start
wait_for 'SCI\.6  DEG'
key 3 Enter 4 +
wait_for '^ +7\.000000 00 *$'
# The cursor rests at the end of the words under the main line, where a
# braille display or a screen reader that follows the cursor finds the value
# as it is said.
main_row="$(screen | grep -nE '^ +7\.000000 00 *$' | cut -d: -f1)"
cursor_line() {  # the text of the cursor's line, when the cursor is at its end
    local x y line
    read -r x y < <(tm display -p '#{cursor_x} #{cursor_y}')
    line="$(screen | sed -n "$((y + 1))p" | sed 's/ *$//')"
    [[ "${#line}" -eq "$x" ]] || fail "cursor at column $x of '$line', not at its end"
    printf '%s\n' "$line"
}
[[ "$(cursor_line)" == "7" ]] || fail "the cursor's line reads '$(cursor_line)', not '7'"
[[ "$(tm display -p '#{cursor_y}')" -eq "$main_row" ]] ||
    fail "the words are not on the line under the main line"
shows '^T  0\.000000 00'
shows '^Z  0\.000000 00'
shows '^Y  0\.000000 00'
shows 'q quit'
# u takes the + back and y makes it again.
shows '^u UNDO  y REDO'
key u
wait_for '^ +4 *$'
shows '^Y  3\.000000 00'
key y
wait_for '^ +7\.000000 00 *$'
key f
wait_for '^f +SCI\.6  DEG'
shows 'x LN  d LOG'
# The shift in words at the cursor, the whole line written anew.
[[ "$(cursor_line)" == "7, F shift" ]] || fail "after F the cursor's line reads '$(cursor_line)'"
key f
wait_for '^ +SCI\.6  DEG'
[[ "$(cursor_line)" == "7" ]] || fail "after F F the cursor's line reads '$(cursor_line)'"
key f 0
wait_for '^ +STO +SCI\.6  DEG'
[[ "$(cursor_line)" == "7, STO pending" ]] || fail "after F 0 the cursor's line reads '$(cursor_line)'"
key f
wait_for '^f +SCI\.6  DEG'
key f
wait_for '^ +SCI\.6  DEG'
# ? and F1 show every key and shifted function; the key that leaves the help
# does nothing else.
key '?'
wait_for '^S +SIN +F S +ASIN'
# One key a line: the lines past the screen's end come with the scrolling
# keys, which leave the help open.
shows 'scroll'
key NPage
wait_for '^Esc +CLR ALL'
shows '^0 +0 +F 0 +STO'
key Up Down
shows '^Esc +CLR ALL'
key 5
wait_for '^ +7\.000000 00 *$'
key F1
wait_for '^S +SIN +F S +ASIN'
key Escape
wait_for '^ +7\.000000 00 *$'
shows '^Y  0\.000000 00'
key q
ended_with 0
[[ -s "$state" ]] || fail "no state file at $state"

# The second run shows the 7 again. Backspace and Escape act as on the
# window; a tiny terminal and the resize back redraw it.
start
wait_for '^ +7\.000000 00 *$'
key 1 2 BSpace
wait_for '^ +1 *$'
shows '^Y  7\.000000 00'
tm resize-window -x 16 -y 2
wait_for '^ +1 *$'
tm resize-window -x 80 -y 24
wait_for '^Y  7\.000000 00'
key 5 Escape
wait_for '^ +0\.000000 00 *$'
shows '^Y  0\.000000 00'
# The numeric pad's operators, and Delete clearing X alone.
key 2 KP+ 5 KP*
wait_for '^ +1\.000000 01 *$'
key 3 DC
wait_for '^ +0\.000000 00 *$'
shows '^Y  1\.000000 01'
# Ctrl+C ends it (by SIGINT, as the shell expects), saving what was keyed.
key 9 C-c
ended_with 130

# SIGTERM: the terminal is restored and the state saved too.
start
wait_for '^ +9 *$'
key 8
wait_for '^ +98 *$'
kill -TERM "$(cat "$work/pid")"
ended_with 143
start
wait_for '^ +98 *$'
kill -HUP "$(cat "$work/pid")"
ended_with 129
# SIGQUIT (Ctrl+\) saves as well.
start
wait_for '^ +98 *$'
key 7
wait_for '^ +987 *$'
kill -QUIT "$(cat "$work/pid")"
ended_with 131
start
wait_for '^ +987 *$'
key q
ended_with 0

# A changed line is written whole, not only the cells that differ, so that a
# screen reader reading the terminal's output hears the whole value.
start
wait_for 'SCI\.6  DEG'
# Escape is told from an Alt chord by the pause after it: wait for it to act.
key Escape
wait_for '^ +0\.000000 00 *$'
key 1 . 2 3 4 5
wait_for '^ +1\.2345 *$'
tm pipe-pane -o "cat >>'$work/output'"
sleep 0.5
key 6
wait_for '^ +1\.23456 *$'
sleep 0.5
tm pipe-pane
grep -aq '1\.23456' "$work/output" || fail "the main line was not written whole: $(od -c "$work/output" | head)"
# Alt with a key arrives as Escape and the key together: neither acts, so the
# stack survives; a lone Escape still clears it.
key Escape
wait_for '^ +0\.000000 00 *$'
key 4 2 Enter 5
wait_for '^ +5 *$'
tm send-keys M-s
sleep 0.5
tm send-keys M-x
sleep 0.5
shows '^ +5 *$'
shows '^Y  4\.200000 01'
key Escape
wait_for '^ +0\.000000 00 *$'
shows '^Y  0\.000000 00'

# A terminal far wider or taller than the screen needs: nothing breaks, memory
# does not grow with it, and the screen is drawn again at the old size.
key 1 2
wait_for '^ +12 *$'
pane_tty="$(tm display -p '#{pane_tty}')"
pid="$(cat "$work/pid")"
rss() { awk '/^VmRSS/ {print $2}' "/proc/$pid/status"; }
rss_before="$(rss)"
stty -F "$pane_tty" rows 1 cols 40000
sleep 1
stty -F "$pane_tty" rows 4096 cols 4096
sleep 1
[[ -e "/proc/$pid" ]] || fail "rpn-cli ended at a terminal of 4096 x 4096"
grown=$(($(rss) - rss_before))
((grown < 100000)) || fail "memory grew by $grown kB with the terminal's size"
stty -F "$pane_tty" rows 24 cols 80
wait_for '^Y  0\.000000 00'
shows '^ +12 *$'
shows 'q quit'
key q
ended_with 0

# A damaged state file is reported and left as it was.
cp "$state" "$work/good.rpn"
head -c 20 "$work/good.rpn" >"$state"
cp "$state" "$work/damaged.rpn"
start
ended_with 1
grep -q "state.rpn" "$work/stderr" || fail "the message does not name the file: $(cat "$work/stderr")"
cmp -s "$state" "$work/damaged.rpn" || fail "the damaged state file was changed"
cp "$work/good.rpn" "$state"

# Line mode: a line at a time, Tab completes, the history outlasts the run;
# --state names the state file for it.
start --lines --state "$work/lines.rpn"
wait_for '^> ?$'
key "3 enter" Enter
wait_for '\[ 3\.000000 00\]'
key "SQ" Tab
wait_for '^> SQRT ?$'
key C-u "1 +" Enter
wait_for '\[ 4\.000000 00\]'
key C-d
ended_with 0
grep -q "enter" "$XDG_STATE_HOME/rpn-cli/history" || fail "no history file"
[[ -s "$work/lines.rpn" ]] || fail "--state FILE was not saved"
start --lines --state "$work/lines.rpn"
wait_for '\[ 4\.000000 00\]'
key Up
wait_for '^> 1 \+$'
key Up
wait_for '^> 3 enter$'
key Enter
wait_for '\[ 3\.000000 00\]'
# undo and redo as lines: each takes back or brings back one token.
key "undo" Enter "undo" Enter
wait_last '\[ 4\.000000 00\]'
key "redo" Enter
wait_last '\[ 3\]'
key "redo" Enter
wait_last '\[ 3\.000000 00\]'
key "quit" Enter
ended_with 0

# A dumb terminal gets the line mode.
rm -f "$work/after"
terminal "env TERM=dumb $work/run.sh --state $work/lines.rpn"
wait_for '^> ?$'
shows '\[ 3\.000000 00\]'
key C-d
ended_with 0

# A paste into the key mode, with bash around it: the terminal brackets the
# paste, and its text is Paste's one number, never keys; a text that is not
# one number is refused below the display. Neither the "q" in it nor the
# command after it reaches the shell. Without bracketed paste (keys sent as
# typed, in one burst), what follows the quit key is thrown away.
terminal "env PS1='$ ' bash --norc --noprofile -i"
wait_for '^\$ ?$'
tm send-keys -l "'$cli' --state '$work/paste.rpn' 2>'$work/stderr'"
tm send-keys Enter
wait_for 'SCI\.6  DEG'
tm set-buffer -b keys "12 Enter 3 + q"
tm paste-buffer -p -b keys
wait_for '^The pasted text "12 Enter 3 \+ q" is not a number; nothing was pasted\.'
shows '^ +0\.000000 00 *$'
tm set-buffer -b number "108,013.19"
tm paste-buffer -p -b number
wait_for '^ +1\.080132 05 *$'
shows '^Y  0\.000000 00'
tm set-buffer -b command "$(printf 'echo pasted >%s\n' "$work/escaped")"
tm paste-buffer -p -b command
wait_for '^The pasted text "echo pasted'
shows '^ +1\.080132 05 *$'
key q
wait_for '^\$ ?$'
sleep 1
[[ ! -e "$work/escaped" ]] || fail "the pasted command reached the shell"
tm send-keys -l "'$cli' --state '$work/paste.rpn' 2>'$work/stderr'"
tm send-keys Enter
wait_for 'SCI\.6  DEG'
tm send-keys -l "qecho burst >$work/escaped"
tm send-keys Enter
wait_for '^\$ ?$'
sleep 1
[[ ! -e "$work/escaped" ]] || fail "keys sent after the quit key reached the shell"

echo "rpn-cli terminal end to end: all passed"
