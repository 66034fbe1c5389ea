# A sound server of the caller's own, sourced by the click's test and
# benchmark: PulseAudio with one sink that plays nowhere, reached only through
# a socket in a private folder, so that no desktop's sound server is touched
# and nothing is heard.
#   sound_server_start FOLDER   starts it; sets PULSE_SERVER and sound_server_pid
#   sound_server_stop           ends it
# The sink's monitor ("clicks.monitor") gives back what reached the sink.

sound_server_pid=""

sound_server_start() {
    local folder="$1"
    command -v pulseaudio >/dev/null || { echo "missing pulseaudio (scripts/install-deps.sh)"; return 1; }
    mkdir -p "$folder/home"
    chmod 700 "$folder"
    # The server keeps its cookie and runtime files under these, not the user's.
    HOME="$folder/home" XDG_RUNTIME_DIR="$folder" XDG_CONFIG_HOME="$folder/home" \
        pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        --log-target=stderr \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$folder/pulse.sock" \
        -L "module-null-sink sink_name=clicks" \
        -L "module-always-sink" >"$folder/pulseaudio.log" 2>&1 &
    sound_server_pid=$!
    export PULSE_SERVER="unix:$folder/pulse.sock"
    local _
    for _ in $(seq 1 100); do
        pactl info >/dev/null 2>&1 && return 0
        kill -0 "$sound_server_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "FAIL: the private sound server did not start"
    cat "$folder/pulseaudio.log"
    return 1
}

sound_server_stop() {
    [[ -n "$sound_server_pid" ]] || return 0
    kill "$sound_server_pid" 2>/dev/null || true
    wait "$sound_server_pid" 2>/dev/null || true
    sound_server_pid=""
}
