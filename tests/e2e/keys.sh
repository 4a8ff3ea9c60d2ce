#!/usr/bin/env bash
# Keys as the keyboard delivers them: a held key repeats its command (key repeat stays on), and
# modifier keys held with a command key change nothing (Ctrl+D prints, Shift+P pauses).
. "$(dirname "$0")/lib.sh"
start_x
start_game "$(game_folder_with_assets)"

# A held D prints line after line at the keyboard's repeat rate.
before=$(wc -l <"$WORK/out")
hold d 1.5
sleep 0.3
printed=$(($(wc -l <"$WORK/out") - before))
[ "$printed" -ge 3 ] || fail "a held D printed $printed lines"

# Ctrl+D prints one line, like D.
before=$(wc -l <"$WORK/out")
xdotool key ctrl+d
wait_for_lines $((before + 1))
expect_eq "$(tail -n 1 "$WORK/out")" "0  -2100  150  600" "the line of Ctrl+D"

# Shift+P pauses: the bubble, set moving, stands still; a second Shift+P lets it go on.
hold Up 0.3
keys shift+p
paused=$(coordinates)
sleep 0.5
expect_eq "$(coordinates)" "$paused" "D while paused by Shift+P"
keys shift+p
sleep 0.3
[ "$(coordinates)" != "$paused" ] || fail "the bubble did not move on after the second Shift+P"

quit_with_escape
echo "PASS keys ($printed lines from a held D)"
