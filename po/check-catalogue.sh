#!/usr/bin/env bash
# Fails unless msgfmt finds the catalogue well formed with every text
# translated: no fuzzy and no untranslated entry.
set -euo pipefail
catalogue="$1"
statistics="$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1)"
echo "$catalogue: $statistics"
if [[ ! "$statistics" =~ ^[0-9]+\ translated\ messages?\.$ ]]; then
    echo "$catalogue: every entry must be translated, none fuzzy" >&2
    exit 1
fi
