#!/usr/bin/env bash
# Renders a man page and fails on any warning of groff's, so that a typo in a
# macro does not silently drop text, and on any of mandoc's lint messages down
# to style (a text line over 80 bytes, for one).
#   check-man-page.sh PAGE
set -euo pipefail
warnings="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$1" 2>&1)"
if [[ -n "$warnings" ]]; then
    echo "$warnings"
    exit 1
fi
mandoc -T lint -W style "$1"
