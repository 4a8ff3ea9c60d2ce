#!/usr/bin/env bash
# `driftle-demo play winning-flight`, from the build folder, by the shipped demo's name: the whole
# flight plays to the goal, and then the window stays on its last frame, the goal text showing,
# until Escape, which ends the program with status 0. The console output is the key list alone.
. "$(dirname "$0")/demo_lib.sh"
XSHOT=$4
build=$(dirname "$ASSETS_DIR")
start_x
launch_demo "$build" "$WORK/out" play winning-flight

goal_text() {  # yellow pixels where "Wygrana!!! Jejeje" stands
    "$XSHOT" "$GAME_WIN" count 300 450 290 45 yellow
}
shown=0
for _ in $(seq 1 240); do  # the flight lasts 29 seconds at 60 frames a second
    if [ "$(goal_text)" -ge 150 ]; then
        shown=1
        break
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "play ended before the goal text showed"
    sleep 0.5
done
[ "$shown" = 1 ] || fail "the goal text never showed"
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || fail "play closed its window after the last frame"
[ "$(goal_text)" -ge 150 ] || fail "the held last frame lost the goal text"
focus_game
quit_with_escape "play ended by Escape on its last frame"
expect_eq "$(wc -l <"$WORK/out")" 7 "lines printed (the key list)"
echo "PASS demo play end"
