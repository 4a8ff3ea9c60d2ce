#!/usr/bin/env bash
# The coordinate line's write may fail, and a failed write is ignored: with its standard output
# a pipe whose reader has gone, D does not end the game, and Escape still ends it with 0.
. "$(dirname "$0")/lib.sh"
start_x
folder=$(game_folder_with_assets)
mkfifo "$WORK/pipe"
head -n 1 <"$WORK/pipe" >"$WORK/first" &
reader=$!
launch_game "$folder" "$WORK/pipe"
wait "$reader"
expect_eq "$(sed 's/\r$//' "$WORK/first")" "P - Pauza" "the line the reader took"
focus_game
keys d d d
sleep 0.3
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended when its output could not be written"
quit_with_escape
echo "PASS closed output"
