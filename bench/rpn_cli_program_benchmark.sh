#!/usr/bin/env bash
# Wall time of rpn-cli running a program in its script mode: 100,000
# additions counted by ISG (the engine benchmark's loop), the whole process
# from start to printed state. Prints the figures; judges nothing.
#   rpn_cli_program_benchmark.sh RPN_CLI [RUNS]
set -euo pipefail
cli="$1"
runs="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"

printf -- '-99999\nSTO 1\n0\nLBL add\n1\n+\nISG 1\nGTO add\n' >"$work/add.rpnp"
# Three steps before the label, the label, four a round, and no GTO after
# the last ISG.
steps=$((3 + 1 + 4 * 100000 - 1))

best=""
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    out="$("$cli" --program "$work/add.rpnp" XEQ add)"
    ns=$(($(date +%s%N) - start))
    grep -q '"x":1e+05,' <<<"$out" || { echo "the loop gave a wrong sum: $out" >&2; exit 1; }
    if [[ -z "$best" ]] || ((ns < best)); then best=$ns; fi
done
# Start-up alone, to tell the loop's share from the process's.
start=$(date +%s%N)
"$cli" 0 >/dev/null
startup=$(($(date +%s%N) - start))

python3 - "$steps" "$best" "$startup" "$runs" <<'PY'
import sys
steps, best, startup, runs = (int(a) for a in sys.argv[1:])
loop = max(best - startup, 1)
print(f"rpn-cli script mode, 100000 additions counted by ISG ({steps} steps), best of {runs}:")
print(f"  wall time        {best / 1e9:.3f} s (start-up alone {startup / 1e9:.3f} s)")
print(f"  steps per second {steps / (best / 1e9):.3g} whole run, {steps / (loop / 1e9):.3g} loop alone")
PY
