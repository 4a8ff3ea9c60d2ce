#!/usr/bin/env bash
# The key list is written once, after the window has opened, exactly as seven lines. The window
# is the game's: its title and its size.
. "$(dirname "$0")/lib.sh"
start_x
start_game "$(game_folder_with_assets)"
expect_eq "$(xdotool getwindowname "$GAME_WIN")" "Driftle" "window title"
expect_eq "$(xdotool getwindowgeometry "$GAME_WIN" | awk '/Geometry:/ {print $2}')" "600x650" \
    "window size"
sleep 0.5
expected='P - Pauza
R - Reset
D - Kordy
S - Save
L - Load
V - Vmax= 1 or 6
Sterowanie - strzalki'
expect_eq "$(game_output)" "$expected" "key list"
quit_with_escape
echo "PASS key list"
