#!/usr/bin/env bash
# Renders a man page and fails on any warning of groff's, so that a typo in a
# macro does not silently drop text.
#   check-man-page.sh PAGE
set -euo pipefail
warnings="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$1" 2>&1)"
if [[ -n "$warnings" ]]; then
    echo "$warnings"
    exit 1
fi
