#!/usr/bin/env bash
# The time trial's own launcher (the portable archive's time-trial, the Windows zip's
# "Time Trial.cmd", run here as a player starts them): it opens the trial, the ghost is drawn,
# Escape ends it with status 0 and the results name the runs of the session.
# usage: trial_launcher.sh LAUNCHER ASSETS_DIR WM_CLOSE XSHOT
. "$(dirname "$0")/demo_lib.sh"
XSHOT=$4
start_x
mkdir -p "$WORK/elsewhere"
launch_game "$WORK/elsewhere" "$WORK/out"
wait_for_lines 7
focus_game
hold Up 0.3
drawn=$("$XSHOT" "$GAME_WIN" count 0 0 600 650 magenta)
[ "$drawn" -ge 200 ] || fail "no ghost drawn: $drawn magenta pixels"
quit_with_escape "the time trial"
expect_eq "$(game_output | tail -n 1)" "runs this session: 1" "the trial's last line"
echo "PASS the time trial's launcher ($drawn magenta pixels of the ghost)"
