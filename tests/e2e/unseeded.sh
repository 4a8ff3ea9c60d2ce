#!/usr/bin/env bash
# The game never seeds its random generator, so that the spikes show the same rotations on every
# run: started with a stand-in for srand that records every call (the fifth argument, a library
# to preload), it runs and quits without one.
. "$(dirname "$0")/lib.sh"
NO_SEED=$5
start_x
export DRIFTLE_SEED_LOG="$WORK/seeds"
launch_game "$(game_folder_with_assets)" "$WORK/out" env LD_PRELOAD="$NO_SEED"
wait_for_lines 7
focus_game
keys r
quit_with_escape
[ ! -s "$WORK/seeds" ] || fail "the game seeded its generator: $(head -n 3 "$WORK/seeds")"
echo "PASS unseeded"
