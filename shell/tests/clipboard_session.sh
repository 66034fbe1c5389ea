# The clipboard as another program sees it, for the window tests that copy:
# source after x_session.sh, once the window runs.

# What the clipboard holds, once it holds something else than `$1`.
clipboard_other_than() {
    local text=""
    for _ in $(seq 1 50); do
        text="$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)"
        [[ "$text" != "$1" ]] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

# Ctrl+C in the window; prints what another process then reads.
copy_x() {
    printf 'none' | xclip -i -selection clipboard >/dev/null 2>&1
    e2e_focus
    xdotool key --clearmodifiers ctrl+c
    sleep 0.3
    clipboard_other_than none
}
