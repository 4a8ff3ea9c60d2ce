#!/usr/bin/env bash
# Without a display the game cannot open its window, and says so with a failing status.
. "$(dirname "$0")/lib.sh"
folder=$(game_folder_with_assets)
status=0
(cd "$folder" && env -u DISPLAY timeout 20 "$GAME_BIN" >"$WORK/out" 2>"$WORK/err") || status=$?
[ "$status" -ne 0 ] || fail "the game reported success without a window"
[ "$status" -ne 124 ] || fail "the game hung without a display"
echo "PASS no display (status $status)"
