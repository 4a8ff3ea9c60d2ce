# Starts a virtual X server of the caller's own on a free display, large enough for the game's
# whole window (1280x1024, or XVFB_SCREEN), and points DISPLAY at it. Sets XVFB_PID; returns
# non-zero if the server does not come up. The caller stops it by that id.
# usage: start_xvfb SCRATCH_DIR [--resetting]
# (--resetting: the server resets itself whenever its last client leaves, as a bare X server does)
start_xvfb() {
    local fifo="$1/displayfd"
    local number=
    local keep=-noreset
    [ "${2:-}" = --resetting ] && keep=
    mkfifo "$fifo"
    # shellcheck disable=SC2086
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024}x24" -nolisten tcp $keep 3>"$fifo" \
        2>/dev/null &
    XVFB_PID=$!
    read -r -t 20 number <"$fifo"
    rm -f "$fifo"
    [ -n "$number" ] || return 1
    export DISPLAY=":$number"
}
