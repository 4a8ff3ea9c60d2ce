#!/usr/bin/env bash
# Escape and the window manager's close request both end the game with status 0.
. "$(dirname "$0")/lib.sh"
start_x
folder=$(game_folder_with_assets)

start_game "$folder"
quit_with_escape

start_game "$folder"
"$WM_CLOSE" "$GAME_WIN" || fail "could not send the close request"
wait_exit
expect_eq "$GAME_STATUS" 0 "exit status after the close request"
echo "PASS quit"
