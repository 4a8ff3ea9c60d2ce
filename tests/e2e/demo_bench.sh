#!/usr/bin/env bash
# `driftle-demo bench` replays the whole winning flight drawn in the window, silently and without
# the frame-rate cap, and prints its timing in five lines.
. "$(dirname "$0")/demo_lib.sh"
start_x
folder=$(game_folder_with_assets)
cp "$REPO/demos/winning-flight.demo" "$folder/"
status=0
(cd "$folder" && timeout 100 "$GAME_BIN" bench winning-flight.demo >"$WORK/out" 2>"$WORK/err") ||
    status=$?
expect_eq "$status" 0 "exit status of bench"
expect_eq "$(wc -l <"$WORK/out")" 5 "lines of bench"
expect_eq "$(sed -n 1p "$WORK/out")" "frames 1739" "frames"
number='[0-9]+(\.[0-9]+)?(e[-+][0-9]+)?'
grep -Eq "^seconds $number\$" "$WORK/out" || fail "no seconds"
grep -Eq "^frames per second $number\$" "$WORK/out" || fail "no frames per second"
grep -Eq "^median frame $number ms\$" "$WORK/out" || fail "no median"
grep -Eq "^99th percentile frame $number ms\$" "$WORK/out" || fail "no 99th percentile"
cat "$WORK/out"
echo "PASS demo bench"
