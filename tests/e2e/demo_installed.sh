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

# A shipped demo by its name, from any folder: installed, and from the build folder.
[ -f "$WORK/prefix/share/games/driftle/demos/winning-flight.demo" ] ||
    fail "the install lacks the shipped demos"
mkdir -p "$WORK/empty"
for name in winning-flight winning-flight.demo; do
    (cd "$WORK/empty" && "$GAME_BIN" check "$name" >"$WORK/by-name") ||
        fail "the installed check of the shipped $name"
    cmp "$WORK/out" "$WORK/by-name" || fail "the installed check of the shipped $name differs"
    (cd "$build" && ./driftle-demo check "$name" >"$WORK/by-name") ||
        fail "the build folder's check of the shipped $name"
    cmp "$WORK/out" "$WORK/by-name" || fail "the build folder's check of the shipped $name differs"
done
# The caller's own file of that name comes first.
printf 'driftle-demo 1\n- *5\nend 5\n' >"$WORK/empty/winning-flight"
(cd "$WORK/empty" && "$GAME_BIN" check winning-flight >"$WORK/by-name") || fail "check of own file"
expect_eq "$(head -n 1 "$WORK/by-name")" "frames 5" "check of the caller's own file of that name"
status=0
(cd "$WORK/empty" && "$GAME_BIN" check no-such-demo 2>"$WORK/err") || status=$?
expect_eq "$status:$(cat "$WORK/err")" \
    "1:driftle-demo: no-such-demo: cannot be opened: No such file or directory (the demos shipped with the game: fastest, guided, winning-flight)" \
    "an unknown name"

launch_demo "$WORK/elsewhere" "$WORK/out" record --force mine.demo
wait_for_lines 7
focus_game
keys d Escape
wait_exit
expect_eq "$GAME_STATUS" 0 "exit status of the installed record"
grep -q 'Failed to load' "$WORK/err" && fail "the installed record did not find its assets"
[ -s "$WORK/elsewhere/mine.demo" ] || fail "the demo is not where the caller named it"
cp "$WORK/out" "$WORK/recorded"
# The demo lasts about a second; its last frame then stays until Escape.
launch_demo "$WORK/elsewhere" "$WORK/out" play mine.demo
wait_for_lines 8
sleep 1
focus_game
quit_with_escape "the installed play"
cmp "$WORK/recorded" "$WORK/out" || fail "the installed play printed other bytes"
echo "PASS demo installed"
