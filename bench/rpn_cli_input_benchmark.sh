#!/usr/bin/env bash
# Time and peak memory of rpn-cli reading a long script from standard input:
# 50,000,000 tokens (100 MB). Reading runs token by token, so the memory
# should stay flat whatever the length. Prints the figures; judges nothing.
#   rpn_cli_input_benchmark.sh RPN_CLI [TOKENS]
set -euo pipefail
cli="$1"
tokens="${2:-50000000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 -c "import sys; sys.stdout.write('1\n' * int(sys.argv[1]))" "$tokens" |
    /usr/bin/time -v "$cli" >"$work/stdout" 2>"$work/time"
elapsed="$(sed -n 's/^\s*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")"
rss_kb="$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$work/time")"
echo "rpn-cli, $tokens tokens on standard input:"
echo "  wall time     $elapsed"
echo "  max RSS       $((rss_kb / 1024)) MiB ($rss_kb kB)"
echo "  result        $(head -c 80 "$work/stdout")"
