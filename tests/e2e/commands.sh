#!/usr/bin/env bash
# D, P, S, R and L as a player uses them, seen through the coordinate line.
. "$(dirname "$0")/lib.sh"
start_x
start_game "$(game_folder_with_assets)"
start='0  -2100  150  600'
expect_eq "$(coordinates)" "$start" "D at the start"

# Rise a little, then pause: while paused nothing moves.
hold Up 0.3
keys p
moved=$(coordinates)
[ "$moved" != "$start" ] || fail "the bubble did not move up"
sleep 0.5
expect_eq "$(coordinates)" "$moved" "D while paused"

# Save, restart (still paused), load.
keys s r
expect_eq "$(coordinates)" "$start" "D after R"
keys l
expect_eq "$(coordinates)" "$moved" "D after L"

# R and D in one burst: the line shows the start.
xdotool key r d
wait_for_lines 13
expect_eq "$(game_output | tail -n 1)" "$start" "R then D"

# Unpaused, the bubble moves on with the velocity it had when it was saved.
keys l p
sleep 0.3
[ "$(coordinates)" != "$moved" ] || fail "the bubble did not move after P"

quit_with_escape
echo "PASS commands"
