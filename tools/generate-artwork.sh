#!/usr/bin/env bash
# Rebuilds the artwork and sound generators and redraws every picture and the
# click sound of the calculator window into shell/resources/. Commit the
# changed files together with the generator change that caused them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-tools"
resources="$root/shell/resources"
font_dir="${RPN_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRPN_BUILD_TOOLS=ON \
    -DRPN_BUILD_TESTS=OFF -DRPN_BUILD_SHELL=OFF -DRPN_BUILD_SETUP=OFF >/dev/null
cmake --build "$build" -j 2 --target make-artwork make-click

mkdir -p "$resources"
QT_QPA_PLATFORM=offscreen "$build/tools/make-artwork" "$resources" "$font_dir"
"$build/tools/make-click" "$resources/click.wav"
echo "Regenerated the artwork and click sound in $resources"
