#!/usr/bin/env bash
# Without a display the game cannot open its window: it says so in one line on standard error and
# ends with status 1, rather than letting the window library abort. The same with a display that
# is named but cannot be reached.
. "$(dirname "$0")/lib.sh"
folder=$(game_folder_with_assets)

expect_no_window() {  # expect_no_window WHY ENV_ARGS...
    local why=$1 status=0
    shift
    (cd "$folder" && env "$@" timeout 20 "$GAME_BIN" >"$WORK/out" 2>"$WORK/err") || status=$?
    expect_eq "$status" 1 "exit status $why"
    [ ! -s "$WORK/out" ] || fail "the game wrote to standard output $why"
    expect_eq "$(wc -l <"$WORK/err")" 1 "lines on standard error $why"
}
expect_no_window "without DISPLAY" -u DISPLAY
expect_eq "$(cat "$WORK/err")" "driftle: no display to open the window on (DISPLAY is not set)" \
    "the message without DISPLAY"
expect_no_window "with an unreachable display" DISPLAY=:1987
expect_eq "$(cat "$WORK/err")" "driftle: cannot open the display ':1987'" \
    "the message with an unreachable display"

# On an X server with no other client, which resets itself whenever its last client leaves, the
# game starts every time: its check for a display must not leave the server resetting just as
# the window library connects. (Nothing else connects meanwhile: the key list, written once the
# window is open, tells that it started; and each start waits out the reset after the last.)
start_xvfb "$WORK" --resetting || fail "the virtual X server did not start"
for attempt in $(seq 1 10); do
    sleep 0.5
    (cd "$folder" && exec "$GAME_BIN" >"$WORK/out" 2>"$WORK/err") &
    GAME_PID=$!
    for _ in $(seq 1 200); do
        [ "$(wc -l <"$WORK/out")" -ge 7 ] && break
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.05
    done
    started=$(wc -l <"$WORK/out")
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    status=$?
    GAME_PID=
    [ "$started" -ge 7 ] || fail "start $attempt on a resetting server failed (status $status)"
done
echo "PASS no display"
