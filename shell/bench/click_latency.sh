#!/usr/bin/env bash
# The key click's latency (rpn_click_latency_benchmark) against a private
# sound server whose sink plays nowhere. Prints figures; not a test.
# Usage: click_latency.sh BENCHMARK [ROUNDS]
#   BENCHMARK  <build>/shell/rpn_click_latency_benchmark, with -DRPN_BUILD_BENCHMARKS=ON
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
benchmark="$1"
shift
source "$here/../tests/private_sound_server.sh"
folder="$(mktemp -d)"
trap 'sound_server_stop; rm -rf "$folder"' EXIT
sound_server_start "$folder"
"$benchmark" "$@"
