# Helpers of the end-to-end tests: a virtual X server of the test's own, the real game binary
# started from a chosen folder, keys sent with xdotool, and the game's standard output read back.
# Every process is started and stopped by its own id.
#
# The test is called as: TEST GAME_BINARY ASSETS_DIR WM_CLOSE_BINARY [XSHOT_BINARY]
# KEEP_WORK=1 keeps its scratch folder (the game's output, traces) for a look after a failure.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../expect.sh"

GAME_BIN=$1
ASSETS_DIR=$2
WM_CLOSE=$3
WORK=$(mktemp -d)
# driftle-demo's race keeps the player's runs in the data folder: the test's own, never the user's.
export XDG_DATA_HOME="$WORK/data"
XVFB_PID=
GAME_PID=
GAME_WIN=
# Arguments the game binary is started with (driftle-demo's command).
GAME_ARGS=()

# What fail shows after its message: what the game wrote.
report_failure() {
    if [ -f "$WORK/out" ]; then
        echo "--- game output ---"
        cat "$WORK/out"
    fi
    if [ -f "$WORK/err" ]; then
        echo "--- game errors ---"
        cat "$WORK/err"
    fi
}

cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -9 "$GAME_PID" 2>/dev/null
        wait "$GAME_PID" 2>/dev/null
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    [ -n "${KEEP_WORK:-}" ] && echo "kept $WORK" >&2 || rm -rf "$WORK"
}
trap cleanup EXIT

start_x() {
    start_xvfb "$WORK" || fail "the virtual X server did not start"
}

# A folder laid out as the game expects: pliki/ holding the real assets.
game_folder_with_assets() {
    mkdir -p "$WORK/game"
    cp -r "$ASSETS_DIR" "$WORK/game/pliki"
    echo "$WORK/game"
}

# Starts the game in FOLDER with its standard output going to OUT, through a launcher command if
# one follows (such as strace), and waits for its window. The X server is the test's own, so the
# title alone finds the window.
launch_game() {
    local folder=$1 out=$2
    shift 2
    (cd "$folder" && exec "$@" "$GAME_BIN" "${GAME_ARGS[@]}" >"$out" 2>"$WORK/err") &
    GAME_PID=$!
    GAME_WIN=$(timeout 30 xdotool search --sync --onlyvisible --name '^Driftle$' | head -n 1)
    [ -n "$GAME_WIN" ] || fail "the game window did not appear"
}

focus_game() {
    xdotool windowfocus --sync "$GAME_WIN" || fail "could not focus the game window"
}

# Starts the game in the given folder and waits for its window and its key list.
start_game() {
    launch_game "$1" "$WORK/out"
    wait_for_lines 7
    focus_game
}

# Waits until the game has written at least N lines.
wait_for_lines() {
    local want=$1
    for _ in $(seq 1 200); do
        [ "$(wc -l <"$WORK/out")" -ge "$want" ] && return 0
        sleep 0.05
    done
    fail "expected $want lines of output"
}

# The game's output so far. A Windows build ends its console lines with CR LF: the CR is dropped.
game_output() {
    sed 's/\r$//' "$WORK/out"
}

# Presses D and returns the coordinate line it prints.
coordinates() {
    local before
    before=$(wc -l <"$WORK/out")
    xdotool key d
    wait_for_lines $((before + 1))
    game_output | sed -n "$((before + 1))p"
}

# Sends keys and lets a few frames pass so that they have all been handled.
keys() {
    xdotool key "$@"
    sleep 0.2
}

# Holds a key down for SECONDS, then lets it go.
hold() {  # hold KEY SECONDS
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    sleep 0.1
}

# Waits for the game to end and sets GAME_STATUS to its exit status.
GAME_STATUS=
# (The optional argument is the seconds to wait, 10 by default.)
wait_exit() {
    for _ in $(seq 1 $((${1:-10} * 20))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            GAME_STATUS=0
            wait "$GAME_PID" || GAME_STATUS=$?
            GAME_PID=
            return 0
        fi
        sleep 0.05
    done
    fail "the game did not end"
}

# Escape ends the game, with status 0. (WHAT names the run in a failure's message.)
quit_with_escape() {  # quit_with_escape [WHAT]
    keys Escape
    wait_exit
    expect_eq "$GAME_STATUS" 0 "exit status after Escape${1:+ ($1)}"
}
