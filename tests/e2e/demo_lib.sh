# Helpers of the end-to-end tests of driftle-demo, on top of lib.sh's: GAME_BIN is driftle-demo.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Starts `driftle-demo ARGS...` in FOLDER with its standard output going to OUT and waits for its
# window and its key list.
launch_demo() {
    local folder=$1 out=$2
    shift 2
    (cd "$folder" && exec "$GAME_BIN" "$@" >"$out" 2>"$WORK/err") &
    GAME_PID=$!
    GAME_WIN=$(timeout 30 xdotool search --sync --onlyvisible --name '^Driftle$' | head -n 1)
    [ -n "$GAME_WIN" ] || fail "the window of driftle-demo $* did not appear"
}

# Holds an arrow key for a while.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    sleep 0.1
}

# Runs `driftle-demo ARGS...` in the scratch folder without a window, setting STATUS; its output
# goes to $WORK/run.out and $WORK/run.err.
run_demo() {
    STATUS=0
    (cd "$WORK" && env -u DISPLAY timeout 20 "$GAME_BIN" "$@" >"$WORK/run.out" \
        2>"$WORK/run.err") || STATUS=$?
}

# lib.sh's wait_exit with room for a whole playback on a loaded machine (60 s).
wait_demo_exit() {
    for _ in $(seq 1 600); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            GAME_STATUS=0
            wait "$GAME_PID" || GAME_STATUS=$?
            GAME_PID=
            return 0
        fi
        sleep 0.1
    done
    fail "driftle-demo did not end"
}
