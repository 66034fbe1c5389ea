#!/usr/bin/env bash
# Writes po/zoqrpn.pot from the sources' marked texts; with --check, writes
# nothing and fails when the template and the sources hold different texts
# (a text marked since the template was made, or one no longer in the code),
# or when a language's catalogue misses a text of the template.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

mapfile -t sources < <(find engine persistence cli shell \
    \( -path '*/tests' -o -path '*/bench' \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort)

extract() {
    xgettext --language=C++ --from-code=UTF-8 --sort-by-file --add-comments=TRANSLATORS: \
        --keyword= --keyword=Tr --keyword=TrContext:1c,2 --keyword=N_ --keyword=NC_:1c,2 \
        --keyword=QTr --keyword=QTrContext:1c,2 --keyword=TrPlural:1,2 --keyword=QTrPlural:1,2 \
        --flag=Tr:1:no-c-format --flag=N_:1:no-c-format --flag=QTr:1:no-c-format \
        --flag=TrPlural:1:no-c-format --flag=TrPlural:2:no-c-format \
        --flag=QTrPlural:1:no-c-format --flag=QTrPlural:2:no-c-format \
        --package-name=zoqrpn --msgid-bugs-address=developers@zoqrpn.org \
        --copyright-holder="The Zoq's RPN developers" \
        -o "$1" "${sources[@]}"
}

if [[ "${1:-}" != "--check" ]]; then
    extract po/zoqrpn.pot
    exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
extract "$work/sources.pot"
status=0
# Each direction: every text of the second file is in the first.
if ! msgcmp --use-untranslated po/zoqrpn.pot "$work/sources.pot"; then
    echo "po/zoqrpn.pot misses texts of the sources: run po/update-template.sh" >&2
    status=1
fi
if ! msgcmp --use-untranslated "$work/sources.pot" po/zoqrpn.pot; then
    echo "po/zoqrpn.pot holds texts the sources no longer have: run po/update-template.sh" >&2
    status=1
fi
while read -r language; do
    [[ -n "$language" ]] || continue
    if ! msgcmp "po/$language.po" po/zoqrpn.pot; then
        echo "po/$language.po misses texts of the template: msgmerge --update po/$language.po po/zoqrpn.pot" >&2
        status=1
    fi
done <po/LINGUAS
exit $status
