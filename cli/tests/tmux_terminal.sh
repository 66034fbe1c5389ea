# Shared steps of the tests that drive rpn-cli in a real terminal (tmux),
# sourced by them: a private tmux server, rpn-cli alone in a new 80 x 24
# terminal with its modes noted before and after, and reading the screen.
# The caller sets `cli` (the program) and `work` (a folder of its own) first.

sock="$work/tmux.sock"
tm() { tmux -S "$sock" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    tm capture-pane -p >&2 2>/dev/null || true
    cat "$work/stderr" >&2 2>/dev/null || true
    exit 1
}

# Runs rpn-cli with the given arguments in the pane and notes the terminal's
# modes before and after it, its exit status and its process id. Ctrl+C reaches
# the whole foreground group; the script outlives it to note what happened.
cat >"$work/run.sh" <<EOF
#!/bin/sh
trap : INT
ulimit -c 0
stty -g >"$work/before"
sh -c 'echo \$\$ >"$work/pid"; exec "\$@"' sh "$cli" "\$@" 2>"$work/stderr"
echo \$? >"$work/status"
stty -g >"$work/after"
exec sleep 600
EOF
chmod +x "$work/run.sh"

terminal() {  # terminal COMMAND: COMMAND alone in a new 80 x 24 terminal
    # On a loaded machine the previous server may still be going away when the
    # next one is asked for, and the client then reports it gone: ask again.
    for _ in 1 2 3 4 5; do
        tm kill-server 2>/dev/null || true
        for _ in $(seq 50); do tm list-sessions >/dev/null 2>&1 || break; sleep 0.1; done
        tm new-session -d -x 80 -y 24 "$1" && return 0
        sleep 1
    done
    fail "tmux did not start a terminal"
}
start() {  # start [ARG...]: rpn-cli in a new terminal
    rm -f "$work/before" "$work/after" "$work/status" "$work/pid" "$work/stderr"
    terminal "$work/run.sh $*"
}
screen() { tm capture-pane -p; }
wait_for() {  # wait_for REGEX: until a line of the screen matches
    for _ in $(seq 300); do
        screen | grep -Eq -- "$1" && return 0
        sleep 0.1
    done
    fail "the screen never showed /$1/"
}
key() {  # key KEY...: one key at a time, as a person types
    for k in "$@"; do
        tm send-keys "$k"
        sleep 0.15
    done
}
ended_with() {  # ended_with STATUS: rpn-cli ended so, and left the terminal as it found it
    for _ in $(seq 300); do
        [[ -s "$work/after" ]] && break
        sleep 0.1
    done
    [[ -s "$work/after" ]] || fail "rpn-cli did not end"
    [[ "$(cat "$work/status")" == "$1" ]] || fail "exit status $(cat "$work/status"), not $1"
    cmp -s "$work/before" "$work/after" ||
        fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")"
}
