#!/usr/bin/env bash
# Start-up benchmark of rpn beside a minimal Qt Widgets window (a main window
# with a menu bar and a 240 x 268 picture), run in turn on the same display,
# at the desktop scales 1 and 2 (QT_SCALE_FACTOR; SCALES="1 1.5 2" for others),
# and rpn both in its standard look and in High Contrast (which rpn takes from
# a desktop theme named HighContrast while no choice of look is kept): time to
# the first mapped and to the first painted window, resident memory, whether an
# OpenGL driver got loaded, and context switches in 2 s of idling.
# "rpn+trail" is rpn with a full trail of 1,000 lines shown in its panel.
# Prints the medians of several interleaved runs and the ratios. Not a test.
# Usage: shell/bench/startup.sh [RUNS]   (RPN=path/to/rpn to skip the build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-9}"
build="$root/build-bench"

if [[ -z "${RPN:-}" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRPN_BUILD_TESTS=OFF \
        -DRPN_BUILD_SETUP=OFF -DRPN_WARNINGS_AS_ERRORS=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" --target rpn rpn-click >/dev/null
    RPN="$build/shell/rpn"
fi
tools="$build/startup-tools"
cmake -S "$root/shell/bench" -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$tools" >/dev/null

if [[ -z "${RPN_BENCH_INNER:-}" && -z "${DISPLAY:-}" ]]; then
    export RPN_BENCH_INNER=1 RPN
    exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" "$0" "$@"
fi
# A desktop session always has its session bus, which Qt's accessibility
# bridge and the calculator's one-window claim both use; without one, each
# program would try to start a bus of its own at every run.
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
    exec dbus-run-session -- "$0" "$@"
fi

config="$(mktemp -d)"
trail_config="$(mktemp -d)"
trail_state="$(mktemp -d)"
trap 'rm -rf "$config" "$trail_config" "$trail_state"' EXIT
export XDG_CONFIG_HOME="$config"  # rpn writes its profile at the end of each run
export XDG_STATE_HOME="$config/state"
# A full trail, shown: the panel's state is kept in the settings file, which the
# program finds beside the profile (the only file in that configuration folder).
mkdir -p "$trail_state/zoqrpn"
for ((i = 1; i <= 1000; i++)); do printf '%d ENTER\t%d\n' "$i" "$i"; done >"$trail_state/zoqrpn/trail.tsv"
with_trail() {  # with_trail PROGRAM: PROGRAM with the full trail shown
    XDG_CONFIG_HOME="$trail_config" XDG_STATE_HOME="$trail_state" "$tools/first_paint" "$1"
}

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
maxof() { tr ' ' '\n' | grep -v '^$' | sort -g | tail -n 1; }

programs=(minimal rpn rpn-hc rpn+trail)
for scale in ${SCALES:-1 2}; do
    export QT_SCALE_FACTOR="$scale" RPN_BENCH_SCALE="$scale"
    declare -A samples=()
    for ((i = 0; i < runs; i++)); do
        for name in "${programs[@]}"; do
            command=("$tools/first_paint" "$RPN")
            case "$name" in
                minimal) command=("$tools/first_paint" "$tools/minimal_window") ;;
                rpn-hc) command=(env GTK_THEME=HighContrast "${command[@]}") ;;
                rpn+trail)
                    # The panel shown at the last exit stays shown.
                    conf="$(find "$trail_config" -name '*.conf' | head -n 1)"
                    if [[ -z "$conf" ]] || ! grep -qx 'Shown=true' "$conf"; then
                        conf="${conf:-$trail_config/zoqrpn/rpn.conf}"
                        mkdir -p "$(dirname "$conf")"
                        printf '[Trail]\nShown=true\n' >>"$conf"
                    fi
                    command=(with_trail "$RPN")
                    ;;
            esac
            read -r map paint rss gl idle cpu < <("${command[@]}")
            samples[$name.map]+="$map "
            samples[$name.paint]+="$paint "
            samples[$name.rss]+="$rss "
            samples[$name.gl]+="$gl "
            samples[$name.idle]+="$idle "
            samples[$name.cpu]+="$cpu "
        done
    done

    echo "scale $scale"
    printf '%-10s %12s %14s %12s %10s %14s %12s\n' program "mapped (ms)" "painted (ms)" "RSS (KiB)" "GL driver" "idle switches" "CPU (ms)"
    for name in "${programs[@]}"; do
        printf '%-10s %12s %14s %12s %10s %14s %12s\n' "$name" \
            "$(median <<<"${samples[$name.map]}")" "$(median <<<"${samples[$name.paint]}")" \
            "$(median <<<"${samples[$name.rss]}")" "$(maxof <<<"${samples[$name.gl]}")" \
            "$(maxof <<<"${samples[$name.idle]}")" "$(median <<<"${samples[$name.cpu]}")"
    done
    for name in rpn rpn-hc rpn+trail; do
        awk -v n="$name" -v a="$(median <<<"${samples[$name.paint]}")" \
            -v b="$(median <<<"${samples[minimal.paint]}")" \
            -v r="$(median <<<"${samples[$name.rss]}")" -v s="$(median <<<"${samples[minimal.rss]}")" \
            -v c="$(median <<<"${samples[$name.cpu]}")" -v d="$(median <<<"${samples[minimal.cpu]}")" \
            'BEGIN { printf "first paint at scale '"$scale"': %s / minimal = %.2f; processor time to it %.2f; resident memory: %s - minimal = %.1f MiB (%d runs each, medians)\n", n, a / b, c / d, n, (r - s) / 1024, '"$runs"' }'
    done
    unset samples
done
