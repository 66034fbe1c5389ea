#!/usr/bin/env bash
# rpn-cli's key mode in German, driven through tmux: the words under the main
# line, the key rows and the key help in German, letters beyond ASCII drawn
# as themselves in a UTF-8 terminal.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
cli="$(realpath "$1")"
locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' || {
    echo "SKIP: no de_DE.UTF-8 locale (scripts/test.sh makes it)"
    exit 77
}
work="$(mktemp -d)"
export XDG_STATE_HOME="$work/state"
# The terminal, its server and rpn-cli in German.
unset LANGUAGE LC_MESSAGES
export LC_ALL=de_DE.UTF-8

source "$(dirname "${BASH_SOURCE[0]}")/tmux_terminal.sh"
shows() { screen | grep -Eq -- "$1" || fail "the screen does not show /$1/"; }

start
wait_for 'SCI\.6  DEG'
shows 'q Ende$'
key 1 Enter 2 /
# The words line says the value as a German listener hears it.
wait_for '^5 mal zehn hoch minus 1$'
key f 0
wait_for '^5 mal zehn hoch minus 1, STO wartet$'
key 3
wait_for '^5 mal zehn hoch minus 1$'
key f
wait_for 'F-Umschaltung$'
key f
# The key help: German words, the legends as printed, umlauts whole.
key '?'
wait_for '^Tasten, und nach F die Zweitfunktion:'
shows '^Eingabe +ENTER +F Eingabe +RAN#$'
shows '^Leertaste +CHS +F Leertaste +RUP$'
shows '^Auf, Ab, Bild auf, Bild ab blättern; jede andere Taste kehrt zurück\.$'
key Escape
wait_for 'q Ende$'
key q
ended_with 0
