#!/usr/bin/env bash
# rpn-cli's ways of being called read the same in its --help, its man page's
# SYNOPSIS and the README: each usage line of --help is in the other two.
#   check-synopses.sh RPN_CLI MAN_PAGE README
set -euo pipefail
cli="$1"
page="$2"
readme="$3"
squeeze() { sed 's/^ *//; s/ *$//; s/  */ /g'; }

usage="$("$cli" --help | sed -n '/^Usage:/,/^$/p' | sed 's/^Usage://' | squeeze | grep .)"
# The page rendered wide enough that no synopsis wraps.
synopsis="$(LC_ALL=C.UTF-8 groff -man -Tascii -rLL=300n -P-cbou "$page" 2>/dev/null |
    sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' | squeeze)"
readme_lines="$(squeeze <"$readme")"
status=0
while read -r line; do
    grep -qxF -- "$line" <<<"$synopsis" || { echo "FAIL: not in the man page's SYNOPSIS: $line"; status=1; }
    grep -qxF -- "$line" <<<"$readme_lines" || { echo "FAIL: not in the README: $line"; status=1; }
done <<<"$usage"
[[ "$status" -eq 0 ]] && echo "PASS: $(wc -l <<<"$usage") usage lines agree"
exit "$status"
