#!/usr/bin/env bash
# rpn-cli in the shipped languages, from the build tree's catalogues: its
# messages and help are translated, its JSON is the same bytes in every
# language. Each language is asked for through LANGUAGE under C.UTF-8, which
# every system has, and through its own locale where that is installed.
set -euo pipefail
cli="$(realpath "$1")"
fail() { echo "FAIL: $*" >&2; exit 1; }

# SCI, so that the reading has words in it: "5.000000 times ten to the minus 1".
english="$(LC_ALL=C "$cli" F 8 6 1 ENTER 2 / STO 1)"
[[ "$english" == *'"reading":"5.000000 times ten to the minus 1"'* ]] ||
    fail "the reading is not in words: $english"

speak() {  # speak LANGUAGE COMMAND...: COMMAND in that language
    local language="$1" locale
    shift
    locale="$(locale -a 2>/dev/null | grep -ix "${language}_[A-Z][A-Z]\.utf-\?8" | head -n 1 || true)"
    if [[ -n "$locale" ]]; then
        LC_ALL="$locale" "$@"
    else
        LC_ALL=C.UTF-8 LANGUAGE="$language" "$@"
    fi
}

declare -A unknown=([de]="Unbekanntes Token 'foo'" [fr]="jeton inconnu 'foo'"
    [es]="token desconocido 'foo'")
declare -A usage=([de]="Aufruf: rpn-cli" [fr]="Usage : rpn-cli" [es]="Uso: rpn-cli")
for language in de fr es; do
    json="$(speak "$language" "$cli" F 8 6 1 ENTER 2 / STO 1)"
    [[ "$json" == "$english" ]] ||
        fail "$language: the JSON differs from the C locale's:
$json
$english"
    message="$(speak "$language" "$cli" foo 2>&1 >/dev/null)" && fail "$language: foo was taken"
    [[ "$message" == "rpn-cli: ${unknown[$language]}" ]] ||
        fail "$language: the refusal reads '$message'"
    speak "$language" "$cli" --help | head -n 1 | grep -q "^${usage[$language]}" ||
        fail "$language: the help begins '$(speak "$language" "$cli" --help | head -n 1)'"
done

# The C locale keeps the source texts exactly, whatever LANGUAGE asks.
[[ "$(LC_ALL=C LANGUAGE=de "$cli" foo 2>&1 >/dev/null)" == "rpn-cli: unknown token 'foo'" ]] ||
    fail "the C locale did not keep the English message"
