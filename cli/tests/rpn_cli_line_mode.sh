#!/usr/bin/env bash
# rpn-cli's line mode against what a hostile file, a careless paste or an odd
# disk brings: NUL and escape bytes in a line, escape sequences in a state file,
# a FIFO or a full disk under the history, killed saves, a dangling link.
#   rpn_cli_line_mode.sh RPN_CLI
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_STATE_HOME="$work/state"
history="$XDG_STATE_HOME/rpn-cli/history"

# lines [ARG...] < input: the line mode on a pipe, with a time limit, its
# standard output and error kept; prints the exit status.
lines() {
    set +e
    timeout 60 "$cli" --lines "$@" >"$work/stdout" 2>"$work/stderr"
    local status=$?
    set -e
    echo "$status"
}
# The last main line the line mode printed, without its brackets.
last_main_line() { grep -o '\[[^]]*\]' "$work/stdout" | tail -n 1 | tr -d '[]'; }
no_escape_in_output() {
    ! LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$work/stdout" "$work/stderr" ||
        fail "$1: a control character reached the terminal"
}

# A line of NUL bytes is refused with a message; the lines around it act, and
# the state is saved. (A line past 4 KiB is refused for its length first.)
status="$( (head -c 4000 /dev/zero; printf '\n3 enter 4 +\nquit\n') | lines --state "$work/nul.rpn")"
[[ "$status" == 0 ]] || fail "NUL line: exit status $status: $(tail -c 2000 "$work/stderr")"
grep -q "control character 0x00" "$work/stderr" || fail "NUL line: no message"
[[ "$(last_main_line)" == " 7.000000 00" ]] || fail "NUL line: the next line did not act"
[[ -s "$work/nul.rpn" ]] || fail "NUL line: the state was not saved"

# Other control bytes are refused too, and a refused line acts in no part, nor
# is it echoed.
status="$(printf '5 enter\n6 \033]0;title\a +\n7 \033c\nquit\n' | lines --state "$work/esc.rpn")"
[[ "$status" == 0 ]] || fail "escape line: exit status $status"
[[ "$(grep -c "control character 0x1b" "$work/stderr")" == 2 ]] || fail "escape lines: $(cat "$work/stderr")"
[[ "$(last_main_line)" == " 5.000000 00" ]] || fail "escape line: part of it acted"
no_escape_in_output "escape line"
grep -q 'title\|033' "$history" && fail "a refused line went into the history"

# A state file whose texts hold escape sequences (a title change, a reset)
# is no file of this calculator: it is refused, left as it is, and none of its
# bytes reach the terminal.
python3 - "$work/hostile.rpn" <<'PY'
import struct, sys
def text(s):
    data = s.encode("utf-16-le")
    return b"\xff\xfe\xff" + bytes([len(data) // 2]) + data
hostile = "\x1b]0;owned\x07\x1bc\x9b2J"
out = struct.pack("<7H", 0, 0, 0, 0, 0, 0, 1)
out += text("") + text("") + text("") + text(" ") + text(" ")
out += struct.pack("<14d", *([0.0] * 14)) + text("SCI" + hostile) + struct.pack("<i", 6)
out += text(hostile) + text(hostile) + struct.pack("<i", 0) + bytes(8) + struct.pack("<i", 0)
open(sys.argv[1], "wb").write(out)
PY
cp "$work/hostile.rpn" "$work/hostile-before.rpn"
status="$(printf '1\nquit\n' | lines --state "$work/hostile.rpn")"
[[ "$status" == 1 ]] || fail "hostile state file: exit status $status: $(cat "$work/stderr")"
grep -q "not a state file of this calculator" "$work/stderr" ||
    fail "hostile state file: $(cat "$work/stderr")"
cmp -s "$work/hostile.rpn" "$work/hostile-before.rpn" || fail "hostile state file was changed"
no_escape_in_output "hostile state file"

# A FIFO as the history is neither read (the start would wait for a writer)
# nor replaced; the calculator still works and says why nothing is kept.
mkdir -p "$(dirname "$history")"
rm -f "$history"
mkfifo "$history"
status="$(printf '2 enter\nquit\n' | lines --state "$work/fifo.rpn")"
[[ "$status" == 0 ]] || fail "FIFO history: exit status $status: $(cat "$work/stderr")"
grep -q "history.*not a regular file" "$work/stderr" || fail "FIFO history: $(cat "$work/stderr")"
[[ "$(last_main_line)" == " 2.000000 00" ]] || fail "FIFO history: the line did not act"
[[ -p "$history" ]] || fail "the FIFO history was replaced"
rm -f "$history"

# Temporary files of killed history saves, in the form of earlier versions
# and of today's, are removed by the next save; those of running writers and
# other files stay.
printf '9\nquit\n' | lines >/dev/null
sh -c 'echo $$' >"$work/dead-pid"
dead="$(cat "$work/dead-pid")"
folder="$(dirname "$history")"
echo junk >"$folder/history.tmp-$dead"
echo junk >"$folder/.history.tmp-$dead-0-123-0"
echo mine >"$folder/history.tmp-$$"
echo other >"$folder/history.tmp-notes"
printf '8\nquit\n' | lines >/dev/null
[[ ! -e "$folder/history.tmp-$dead" ]] || fail "a stale history.tmp- file was left"
[[ ! -e "$folder/.history.tmp-$dead-0-123-0" ]] || fail "a stale .history.tmp- file was left"
[[ -e "$folder/history.tmp-$$" && -e "$folder/history.tmp-notes" ]] ||
    fail "a temporary file of a running writer, or another file, was removed"
grep -qx 8 "$history" || fail "the history was not saved beside the temporaries"

# A dangling link as the state file is a fresh start, and the save creates the
# file it names; the link stays a link. So in the line mode and for scripts.
ln -s "$work/made-by-line-mode.rpn" "$work/dangling.rpn"
status="$(printf '4 enter\nquit\n' | lines --state "$work/dangling.rpn")"
[[ "$status" == 0 ]] || fail "dangling link: exit status $status: $(cat "$work/stderr")"
[[ -L "$work/dangling.rpn" && -s "$work/made-by-line-mode.rpn" ]] ||
    fail "dangling link: the target was not created through the link"
ln -s "$work/made-by-script.rpn" "$work/dangling-script.rpn"
"$cli" --state "$work/dangling-script.rpn" 6 >/dev/null || fail "dangling link refused by a script"
[[ -L "$work/dangling-script.rpn" && -s "$work/made-by-script.rpn" ]] ||
    fail "dangling link: a script did not create the target"

# A full disk under the history: the old history keeps every byte, the
# failure is named on standard error and the exit status says so. A tiny
# tmpfs where this runs as root, else a file size limit below the history's.
seq -f 'menu:paste:%g' 1 200 | lines --state "$work/full.rpn" >/dev/null
[[ "$(stat -c %s "$history")" -gt 2048 ]] || fail "the history to keep is too small"
cat >"$work/full-disk.sh" <<SH
set -e
cp "$history" "$work/history-before"
if [[ "\$1" == tmpfs ]] && mount -t tmpfs -o size=64k tmpfs "$XDG_STATE_HOME" 2>/dev/null; then
    mkdir -p "$(dirname "$history")"
    cp "$work/history-before" "$history"
    head -c 1000000 /dev/zero >"$XDG_STATE_HOME/filler" 2>/dev/null || true
    echo tmpfs >"$work/how"
else
    trap '' XFSZ
    ulimit -f 1
    echo ulimit >"$work/how"
fi
set +e
printf '1 2 +\n3 4 +\nquit\n' | timeout 60 "$cli" --lines --state "$work/full.rpn" \
    >"$work/stdout" 2>"$work/stderr"
echo \$? >"$work/status"
cmp -s "$history" "$work/history-before" && echo same >"$work/compared"
true
SH
# The tmpfs only in a mount namespace of its own, so it goes with the test.
if unshare -m true 2>/dev/null; then
    unshare -m bash "$work/full-disk.sh" tmpfs
else
    bash "$work/full-disk.sh" limit
fi
[[ "$(cat "$work/status")" == 1 ]] || fail "full disk ($(cat "$work/how")): exit status $(cat "$work/status")"
grep -q "cannot keep the line history" "$work/stderr" ||
    fail "full disk ($(cat "$work/how")): no message: $(cat "$work/stderr")"
[[ -e "$work/compared" ]] || fail "full disk ($(cat "$work/how")): the history changed"
echo "rpn-cli line mode: all passed (full disk by $(cat "$work/how"))"
