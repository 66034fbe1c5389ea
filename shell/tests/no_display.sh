#!/usr/bin/env bash
# The real program started with no display at all (an empty environment but
# PATH and HOME): it must not reach Qt's abort. Each case gives the arguments,
# the exit status, which stream carries the answer and a text it must hold;
# an error is one line on standard error, and nothing is written in HOME.
#
# Usage: no_display.sh PATH_TO_RPN
set -uo pipefail
rpn="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

touch "$work/a.rpn" "$work/b.rpn"
status=0
fail() { echo "FAIL: rpn $*"; status=1; }

#     status stream text (+ for a space)  arguments
cases=(
    "1 stderr WAYLAND_DISPLAY"
    "1 stderr WAYLAND_DISPLAY        $work/a.rpn"
    "0 stdout Usage:                 --help"
    "0 stdout rpn                    --version"
    "2 stderr bogus                  --bogus"
    "1 stderr WAYLAND_DISPLAY        -stylesheet $work/a.rpn $work/b.rpn"
    "1 stderr WAYLAND_DISPLAY        -reverse"
    "2 stderr more+than+one+file     $work/a.rpn $work/b.rpn"
)
for entry in "${cases[@]}"; do
    read -r expected stream text arguments <<<"$entry"
    text="${text//+/ }"
    home="$work/home"
    rm -rf "$home" && mkdir "$home"
    # The sanitizers' settings are no display; they keep the build's leak check.
    # shellcheck disable=SC2086
    env -i PATH=/usr/bin:/bin HOME="$home" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
        ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
        "$rpn" $arguments >"$work/out" 2>"$work/err"
    got=$?
    what="${arguments:-(no arguments)}"
    [[ "$got" -eq "$expected" ]] || fail "$what: exit $got, expected $expected; stderr: $(cat "$work/err")"
    if [[ "$stream" == stderr ]]; then
        [[ "$(wc -l <"$work/err")" -eq 1 ]] || fail "$what: not one line on stderr: $(cat "$work/err")"
        [[ ! -s "$work/out" ]] || fail "$what: wrote on stdout: $(cat "$work/out")"
        grep -qF -- "$text" "$work/err" || fail "$what: stderr does not name '$text': $(cat "$work/err")"
        if [[ "$expected" -eq 1 ]]; then
            grep -qw DISPLAY "$work/err" || fail "$what: stderr does not name DISPLAY"
        fi
    else
        grep -qF -- "$text" "$work/out" || fail "$what: stdout does not hold '$text'"
        [[ ! -s "$work/err" ]] || fail "$what: wrote on stderr: $(cat "$work/err")"
    fi
    [[ -z "$(ls -A "$home")" ]] || fail "$what: wrote into HOME: $(ls -A "$home")"
done
[[ ! -s "$work/a.rpn" ]] || fail "changed the state file given"
[[ "$status" -eq 0 ]] && echo "PASS"
exit "$status"
