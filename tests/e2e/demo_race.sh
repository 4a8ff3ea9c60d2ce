#!/usr/bin/env bash
# `driftle-demo race NAME`: the game as driftle runs it, with the shipped demo's bubble drawn as a
# magenta ghost that flies off as the demo flew, which the plain game never shows. Nothing runs
# before the player steers: for 3 s the ghost waits at the start, hidden under the bubble, and the
# session kept begins with the frame Right was first held in. Escape ends the
# race with status 0, and the program prints the key list, then the ghost with its time as check
# finds it, the session's best run (none, here) and the runs; the session is kept as last.demo in
# the data folder.
. "$(dirname "$0")/demo_lib.sh"
XSHOT=$4
ghost=${GHOST:-fastest}
build=$(dirname "$ASSETS_DIR")
start_x

magenta() {
    "$XSHOT" "$GAME_WIN" count 0 0 600 650 magenta
}

(cd "$build" && ./driftle-demo check "$ghost" >"$WORK/check") || fail "check $ghost"
won=$(sed -n 's/^won //p' "$WORK/check")
launch_demo "$build" "$WORK/out" race "$ghost"
wait_for_lines 7
focus_game
sleep 3
waiting=$(magenta)
[ "$waiting" -lt 50 ] || fail "the ghost left before the player: $waiting magenta pixels at 3 s"
# Right a moment, then P holds the bubble clear of the spikes while the ghost flies on.
hold Right 0.4
keys p
sleep 1.5
drawn=$(magenta)
[ "$drawn" -ge 300 ] || fail "no ghost drawn: $drawn magenta pixels"
quit_with_escape "race"
expect_eq "$(sed -n '1,7p' "$WORK/out" | head -n 1)" "P - Pauza" "the key list"
expect_eq "$(sed -n '8,$p' "$WORK/out")" "ghost: $ghost, $(seconds "$won") s ($won frames)
your best run this session: none finished
runs this session: 1" "the race's result"
last="$XDG_DATA_HOME/driftle/last.demo"
[ -s "$last" ] || fail "no last.demo in the data folder"
expect_eq "$(sed -n 2p "$last" | cut -d' ' -f1-2)" "R k72" "last.demo's first frame"
run_demo check "$last"
expect_eq "$STATUS" 0 "check on last.demo"

# The plain game at the same moment draws nothing of the kind, and keeps nothing.
GAME_BIN=$build/driftle
rm -rf "$XDG_DATA_HOME"
start_game "$(game_folder_with_assets)"
sleep 2
expect_eq "$(magenta)" 0 "magenta pixels in the plain game"
quit_with_escape "the plain game"
[ ! -e "$XDG_DATA_HOME" ] || fail "the plain game made $XDG_DATA_HOME"
echo "PASS demo race ($drawn magenta pixels of the ghost)"
