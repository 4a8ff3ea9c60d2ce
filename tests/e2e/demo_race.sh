#!/usr/bin/env bash
# `driftle-demo race NAME`: the game as driftle runs it, with the shipped demo's bubble drawn as a
# violet ghost that flies off as the demo flew, which the plain game never shows; Escape ends the
# race with status 0, and the program prints the key list, then a line naming the ghost and the
# frames the ghost and the player took to the goal (the ghost's as check finds them).
. "$(dirname "$0")/demo_lib.sh"
XSHOT=$4
ghost=${GHOST:-fastest}
build=$(dirname "$ASSETS_DIR")
start_x

violet() {
    "$XSHOT" "$GAME_WIN" count 0 0 600 650 violet
}

(cd "$build" && ./driftle-demo check "$ghost" >"$WORK/check") || fail "check $ghost"
launch_demo "$build" "$WORK/out" race "$ghost"
wait_for_lines 7
focus_game
sleep 2
drawn=$(violet)
[ "$drawn" -ge 300 ] || fail "no ghost drawn: $drawn violet pixels"
quit_with_escape "race"
expect_eq "$(sed -n '1,7p' "$WORK/out" | head -n 1)" "P - Pauza" "the key list"
expect_eq "$(sed -n '8,$p' "$WORK/out")" "ghost $ghost
ghost won $(sed -n 's/^won //p' "$WORK/check")
player won -" "the race's result"

# The plain game at the same moment draws nothing of the kind.
GAME_BIN=$build/driftle
start_game "$(game_folder_with_assets)"
sleep 2
expect_eq "$(violet)" 0 "violet pixels in the plain game"
quit_with_escape "the plain game"
echo "PASS demo race ($drawn violet pixels of the ghost)"
