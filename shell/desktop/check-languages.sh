#!/usr/bin/env bash
# Fails unless the desktop entry and the AppStream metainfo speak every
# language the program ships a catalogue for (po/LINGUAS): a language added
# there must be added here too.
set -euo pipefail
linguas="$1" desktop="$2" metainfo="$3"
status=0
while read -r language; do
    [[ -n "$language" && "$language" != \#* ]] || continue
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=." "$desktop" ||
            { echo "$desktop: no $key[$language]" >&2; status=1; }
    done
    grep -q "<summary xml:lang=\"$language\">" "$metainfo" ||
        { echo "$metainfo: no summary in $language" >&2; status=1; }
    grep -q "<p xml:lang=\"$language\">" "$metainfo" ||
        { echo "$metainfo: no description in $language" >&2; status=1; }
done <"$linguas"
exit $status
