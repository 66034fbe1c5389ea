#!/usr/bin/env bash
# Builds every target under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test suite; then builds the fuzz targets with clang and gives each
# a short run on the committed seed corpus.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

# The number tests read and write numbers as a German desktop does (a decimal
# comma), the translation tests speak German, French and Spanish; the locales
# package holds their definitions, not the compiled locales.
for language in de_DE fr_FR es_ES; do
    if ! locale -a 2>/dev/null | grep -qx "$language.utf8"; then
        sudo=""
        [[ $(id -u) -eq 0 ]] || sudo="sudo"
        $sudo localedef -i "$language" -c -f UTF-8 "$language.UTF-8"
    fi
done

jobs="$(nproc)"
# The suites compare the programs' English texts; the tests of the other
# languages set theirs themselves.
export LC_MESSAGES=C
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

# The compiler cache, shared by every checkout of the tree: paths are taken
# relative to the root, and the compiler is known by its contents, so that a
# fresh root with the same compiler package finds what the host compiled.
export CCACHE_BASEDIR="$root" CCACHE_COMPILERCHECK=content CCACHE_NOHASHDIR=1
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRPN_SANITIZE=ON \
    -DRPN_BUILD_TESTS=ON -DRPN_BUILD_BENCHMARKS=ON -DRPN_BUILD_TOOLS=ON "${launcher[@]}"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

if [[ -f "$root/fuzz/CMakeLists.txt" ]]; then
    fuzz="$root/build-fuzz"
    CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DRPN_BUILD_FUZZERS=ON -DRPN_BUILD_TESTS=ON -DRPN_BUILD_SHELL=OFF -DRPN_BUILD_SETUP=OFF \
        "${launcher[@]}"
    cmake --build "$fuzz" -j "$jobs" --target fuzzers
    ctest --test-dir "$fuzz" --output-on-failure -L fuzz
fi

# The Debian packages: built from a source package under Debian's flags,
# lintian, then installed, run and purged system-wide; they stay in build-deb/.
"$root/scripts/test-deb.sh" "$root/build-deb"
