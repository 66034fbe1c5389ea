#!/usr/bin/env bash
# The real program as a native Wayland client (QT_QPA_PLATFORM=wayland) of
# weston's headless backend, at output scale 1 and 2. Each run opens a state
# file that rpn-cli wrote (6 ENTER 7 *: X = 42) and checks, from the client's
# own protocol log (WAYLAND_DEBUG), that rpn connected, made a toplevel titled
# "Zoq's RPN", committed a picture to it and that the compositor put that
# surface on its output; then ends rpn with SIGTERM and finds X = 42 in the
# profile it wrote. At scale 2 the window's buffers must be twice as wide and
# high as at scale 1, and marked with buffer scale 2.
#
# The headless backend has no input devices and weston has no way to inject
# input from outside, so no keys or taps are sent here; the X11 end-to-end
# tests drive the keypad.
#
# Usage: end_to_end_wayland.sh PATH_TO_RPN PATH_TO_RPN_CLI OUTPUT_FOLDER
set -euo pipefail
rpn="$1"
rpn_cli="$2"
out="$3"
mkdir -p "$out"
# Never the user's session bus: rpn would hand its start to a calculator running there.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/rpn-test-session-bus"

command -v weston >/dev/null || { echo "FAIL: missing weston (scripts/install-deps.sh)"; exit 1; }
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "FAIL: missing Qt's Wayland platform plugin (qt6-wayland, scripts/install-deps.sh)"
    exit 1
fi

weston_pid=""
rpn_pid=""
work="$(mktemp -d)"
cleanup() {
    [[ -n "$rpn_pid" ]] && kill "$rpn_pid" 2>/dev/null || true
    [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

"$rpn_cli" --save "$work/state.rpn" 6 ENTER 7 "*" >/dev/null || fail "rpn-cli could not write the state file"

# The compositor, with a runtime folder of its own that only its user may
# enter, as Wayland requires; no weston.ini of the machine.
start_weston() {
    local scale="$1"
    export XDG_RUNTIME_DIR="$work/runtime-$scale"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY=wayland-rpn-test
    weston --backend=headless-backend.so --no-config --idle-time=0 --width=1024 --height=768 \
        --scale="$scale" --socket="$WAYLAND_DISPLAY" --log="$out/weston-$scale.log" &
    weston_pid=$!
    for _ in $(seq 1 100); do
        [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && return 0
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$out/weston-$scale.log"
    fail "weston did not open its socket"
}

stop_weston() {
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=""
}

# The id of the toplevel's surface once the log shows it titled, mapped on an
# output and holding a committed buffer; empty until then.
shown_surface() {
    local log="$1" toplevel xdg_surface surface
    toplevel="$(sed -n "s/.*-> xdg_toplevel@\([0-9]*\)\.set_title(\"Zoq's RPN\").*/\1/p" "$log" | head -n 1)"
    [[ -n "$toplevel" ]] || return 0
    xdg_surface="$(sed -n "s/.*-> xdg_surface@\([0-9]*\)\.get_toplevel(new id xdg_toplevel@$toplevel).*/\1/p" "$log" | head -n 1)"
    [[ -n "$xdg_surface" ]] || return 0
    surface="$(sed -n "s/.*get_xdg_surface(new id xdg_surface@$xdg_surface, wl_surface@\([0-9]*\)).*/\1/p" "$log" | head -n 1)"
    [[ -n "$surface" ]] || return 0
    grep -q -- "-> wl_surface@$surface\.attach(wl_buffer@" "$log" || return 0
    grep -q -- "-> wl_surface@$surface\.commit()" "$log" || return 0
    grep -q "wl_surface@$surface\.enter(wl_output@" "$log" || return 0
    echo "$surface"
}

# Width and height of the last buffer attached to the surface: the shared
# memory buffers are made by wl_shm_pool.create_buffer(id, offset, width,
# height, stride, format).
buffer_size() {
    local log="$1" surface="$2" buffer
    buffer="$(sed -n "s/.*-> wl_surface@$surface\.attach(wl_buffer@\([0-9]*\),.*/\1/p" "$log" | tail -n 1)"
    sed -n "s/.*create_buffer(new id wl_buffer@$buffer, [0-9]*, \([0-9]*\), \([0-9]*\),.*/\1 \2/p" \
        "$log" | tail -n 1
}

declare -A sizes
for scale in 1 2; do
    echo "Output scale $scale"
    start_weston "$scale"
    export XDG_CONFIG_HOME="$work/config-$scale"
    mkdir -p "$XDG_CONFIG_HOME"
    export XDG_STATE_HOME="$work/state-$scale" XDG_DATA_HOME="$work/data-$scale"
    profile="$XDG_CONFIG_HOME/zoqrpn/rpn.conf"
    log="$out/rpn-wayland-$scale.log"
    # libxkbcommon hands strndup names that carry no terminating zero, which is
    # valid for strndup but trips AddressSanitizer's strict string checks.
    # Mesa's software driver, loaded when Qt probes EGL and unloaded again at
    # exit, keeps an allocation that LeakSanitizer then finds in a module it
    # can no longer name; only a whole stack reaches the frames of Qt's EGL
    # integration that scripts/lsan.supp names, and frame pointers stop in the
    # driver.
    if [[ -n "${ASAN_OPTIONS:-}" ]]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0:fast_unwind_on_malloc=0"
    fi
    (unset DISPLAY; QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client exec "$rpn" "$work/state.rpn") \
        >"$log" 2>&1 &
    rpn_pid=$!

    surface=""
    for _ in $(seq 1 300); do
        kill -0 "$rpn_pid" 2>/dev/null || break
        surface="$(shown_surface "$log")"
        [[ -n "$surface" ]] && break
        sleep 0.2
    done
    grep -q 'wl_registry@[0-9]*\.global(' "$log" || { tail -n 20 "$log"; fail "rpn did not connect to weston"; }
    [[ -n "$surface" ]] || { tail -n 20 "$log"; fail "rpn's window was not shown on weston's output"; }
    sleep 0.5

    kill -TERM "$rpn_pid"
    status=0
    for _ in $(seq 1 100); do
        kill -0 "$rpn_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$rpn_pid" 2>/dev/null && fail "rpn did not end on SIGTERM"
    wait "$rpn_pid" || status=$?
    rpn_pid=""
    [[ "$status" -eq 0 ]] || { tail -n 20 "$log"; fail "rpn ended with status $status on SIGTERM"; }
    [[ -f "$profile" ]] || fail "no profile written at SIGTERM"
    cp "$profile" "$out/RPN-wayland-$scale.conf"
    grep -qx 'RegX=4.200000e+01' "$profile" ||
        fail "RegX in the profile is not 4.200000e+01: $(grep '^RegX=' "$profile" || true)"
    sizes[$scale]="$(buffer_size "$log" "$surface")"
    if [[ "$scale" -gt 1 ]]; then
        grep -q -- "-> wl_surface@$surface\.set_buffer_scale($scale)" "$log" ||
            fail "the window's buffers are not marked with scale $scale"
    fi
    echo "  connected, window shown (buffer ${sizes[$scale]/ /x}), ended by SIGTERM with X = 42 in the profile"
    stop_weston
done

read -r width1 height1 <<<"${sizes[1]}"
read -r width2 height2 <<<"${sizes[2]}"
[[ -n "$width1" && -n "$width2" ]] || fail "the window's buffer sizes are unknown: '${sizes[1]}', '${sizes[2]}'"
[[ "$width2" -eq $((2 * width1)) && "$height2" -eq $((2 * height1)) ]] ||
    fail "at scale 2 the buffer is ${width2}x${height2}, expected twice ${width1}x${height1}"
echo "PASS"
