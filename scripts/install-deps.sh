#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need. Each subsystem
# lists its own in scripts/packages/<name>.txt (one package per line, # comments).
# Only what is missing is installed, so a second run costs a dpkg query.
# Arguments name the lists to install (build shell); none means every list.
# With --no-test first, the entries marked [test] (what only the tests use) are
# left out: the run command installs no test tool.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

with_tests=1
if [[ "${1:-}" == "--no-test" ]]; then
    with_tests=0
    shift
fi
lists=()
if (($#)); then
    for name in "$@"; do lists+=("$here/packages/$name.txt"); done
else
    lists=("$here"/packages/*.txt)
fi

wanted=()
for list in "${lists[@]}"; do
    while read -r pkg rest; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        [[ "$with_tests" -eq 0 && "$rest" == *"[test]"* ]] && continue
        wanted+=("$pkg")
    done < "$list"
done

missing=()
for pkg in "${wanted[@]}"; do
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
