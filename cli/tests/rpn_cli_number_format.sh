#!/usr/bin/env bash
# rpn-cli in a German number format: the key mode (in a real terminal, tmux)
# shows its numbers with the decimal comma and "." groups; what it keeps and
# what it prints for programs (the state file, the trail file, the JSON of a
# script) are the same bytes as in the C locale.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
cli="$(realpath "$1")"
work="$(mktemp -d)"
if ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
    echo "the de_DE.UTF-8 locale is not installed (scripts/test.sh makes it)" >&2
    exit 77
fi

source "$(dirname "${BASH_SOURCE[0]}")/tmux_terminal.sh"
shows() { screen | grep -Eq -- "$1" || fail "the screen does not show /$1/"; }
ended() {
    for _ in $(seq 300); do
        [[ -s "$work/status" ]] && break
        sleep 0.1
    done
    [[ "$(cat "$work/status" 2>/dev/null)" == 0 ]] || fail "rpn-cli did not end with 0"
}

# A script's JSON is for programs: the locale changes none of its bytes.
set -f  # the tokens hold "*"
for args in "1 ENTER 2 /" "12345.5 ENTER 1000 * FIX 2" "1 ENTER 3 / menu:copy"; do
    # shellcheck disable=SC2086
    german="$(XDG_STATE_HOME="$work/json-de" LC_ALL=de_DE.UTF-8 "$cli" $args)"
    # shellcheck disable=SC2086
    c="$(XDG_STATE_HOME="$work/json-c" LC_ALL=C "$cli" $args)"
    [[ "$german" == "$c" ]] || fail "the JSON of '$args' differs: $german / $c"
    [[ "$german" != *'0,5'* ]] || fail "the JSON of '$args' has a decimal comma: $german"
done
set +f

# The same keys in the key mode under each locale; the German one is looked
# at on the way.
keys() {
    key 1 Enter 2 /
    key f 7 2
    key 1 2 3 4 5 . 5 Enter
    key 1 0 0 0 '*'
}
for locale in de_DE.UTF-8 C; do
    export LC_ALL="$locale"
    export XDG_STATE_HOME="$work/$locale"
    start
    wait_for 'SCI\.6  DEG'
    keys
    wait_for 'FIX\.2  DEG'
    if [[ "$locale" == de_DE.UTF-8 ]]; then
        # The main line, the stack lines and the trail's rows.
        wait_for '^ +12\.345\.500,00 *$'
        shows '^Y +0,50$'
        shows '^  2 / +0,5$'
        shows '^  12345,5 ENTER +12\.345,5$'
        shows '^  1000 \* +12\.345\.500$'
        # The mode tag is no number: it keeps its point.
        shows 'FIX\.2  DEG'
        screen | grep -q '0\.5' && fail "a number shows a decimal point"
    else
        wait_for '^ +12,345,500\.00 *$'
        shows '^Y +0\.50$'
        shows '^  12345\.5 ENTER +12,345\.5$'
    fi
    key q
    ended
done
unset LC_ALL
for file in rpn-cli/state.rpn rpn-cli/trail.tsv; do
    [[ -s "$work/C/$file" ]] || fail "no $file was kept"
    cmp "$work/de_DE.UTF-8/$file" "$work/C/$file" || fail "$file differs between the locales"
done
grep -q $'^12345\\.5 ENTER\t12345\\.5$' "$work/C/rpn-cli/trail.tsv" ||
    fail "the trail file does not keep the C form: $(cat "$work/C/rpn-cli/trail.tsv")"
echo "rpn-cli number format: ok"
