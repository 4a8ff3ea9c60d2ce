#!/usr/bin/env bash
# driftle-demo as `cmake --install` lays it out, called from another folder with demo files named
# relative to that folder: it finds its assets in the game's data folder, and the files where
# the caller means them.
. "$(dirname "$0")/demo_lib.sh"
build=$(dirname "$ASSETS_DIR")
start_x
cmake --install "$build" --prefix "$WORK/prefix" >/dev/null || fail "cmake --install failed"
for f in games/driftle-demo lib/games/driftle/driftle-demo share/man/man6/driftle-demo.6.gz; do
    [ -f "$WORK/prefix/$f" ] || fail "the install lacks $f"
done
GAME_BIN="$WORK/prefix/games/driftle-demo"
mkdir -p "$WORK/elsewhere/demos"
cp "$REPO/demos/winning-flight.demo" "$WORK/elsewhere/demos/"

status=0
(cd "$WORK/elsewhere" && "$GAME_BIN" check demos/winning-flight.demo >"$WORK/out") || status=$?
expect_eq "$status" 0 "exit status of the installed check"
expect_eq "$(head -n 1 "$WORK/out")" "frames 1739" "the installed check"

launch_demo "$WORK/elsewhere" "$WORK/out" record --force mine.demo
wait_for_lines 7
focus_game
keys d Escape
wait_exit
expect_eq "$GAME_STATUS" 0 "exit status of the installed record"
grep -q 'Failed to load' "$WORK/err" && fail "the installed record did not find its assets"
[ -s "$WORK/elsewhere/mine.demo" ] || fail "the demo is not where the caller named it"
cp "$WORK/out" "$WORK/recorded"
# The demo lasts about a second: played to its end without waiting for the window.
status=0
(cd "$WORK/elsewhere" && timeout 60 "$GAME_BIN" play mine.demo >"$WORK/out" 2>"$WORK/err") ||
    status=$?
expect_eq "$status" 0 "exit status of the installed play"
cmp "$WORK/recorded" "$WORK/out" || fail "the installed play printed other bytes"
echo "PASS demo installed"
