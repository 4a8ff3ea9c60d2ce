#!/usr/bin/env bash
# driftle-demo play on any screen, and its replay controls:
# - paused (Space), its picture stands still; the Right arrow then steps it on; Up and Down change
#   the speed, and however it was played, the replay ends in the state check finds;
# - its window can be resized: at 1720x1300 the picture (the game's 600x650 and the replay's
#   panel beside it) is shown at scale 2, each of its pixels a 2x2 block of the colour of the
#   860x650 picture of the same frame, black around it;
# - between two whole scales (1820x1400) F10 keeps to the smaller one, centred;
# - F11 switches fullscreen on a 1920x1080 screen: the picture fills its 1080 lines, sharp (each
#   pixel wholly inside one of the picture's pixels is that pixel, the rest a blend of their
#   neighbours: tests/screen/sharp_check.py), black beside it; with F10 at the largest whole scale
#   that fits (1), centred on black; and off again, back to 860x650.
# The pictures compared are of frame 86 of the fastest route, which the replay of its first 86
# frames holds at its end: there the level's edges lie exactly between two pixels, which a
# picture drawn anywhere but where the game's window has it may round the other way.
. "$(dirname "$0")/demo_lib.sh"
XSHOT=$4
build=$(dirname "$ASSETS_DIR")
XVFB_SCREEN=1920x1440 start_x

size_of() {  # the window's width and height
    xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}
shot() {
    "$XSHOT" "$GAME_WIN" save "$1" || fail "no screenshot"
}
# The fastest route with one more frame that presses D: the replay's last line is its final
# state.
sed -e '$d' "$REPO/demos/fastest.demo" >"$WORK/ends-on-d.demo"
frames=$(sed -n 's/^end //p' "$REPO/demos/fastest.demo")
printf -- '- k3\nend %d\n' $((frames + 1)) >>"$WORK/ends-on-d.demo"
run_demo check "$WORK/ends-on-d.demo"
final=$(sed -n 's/^final //p' "$WORK/run.out")

launch_demo "$build" "$WORK/out" play "$WORK/ends-on-d.demo"
wait_for_lines 7
focus_game
xdotool windowmove "$GAME_WIN" 0 0
sleep 1
keys space
shot "$WORK/paused1.png"
sleep 0.5
shot "$WORK/paused2.png"
cmp -s "$WORK/paused1.png" "$WORK/paused2.png" || fail "the picture moved while paused"
keys Right
shot "$WORK/stepped.png"
cmp -s "$WORK/paused2.png" "$WORK/stepped.png" && fail "a step left the picture as it was"
sleep 0.5
shot "$WORK/stepped2.png"
cmp -s "$WORK/stepped.png" "$WORK/stepped2.png" || fail "the picture moved after one step"

# Faster and slower, then on to the end: the last line is the state check finds.
keys Up Up space
sleep 1
keys Down Down Down Down Up Up Up Up
for _ in $(seq 1 600); do
    [ "$(game_output | tail -n 1)" = "$final" ] && break
    sleep 0.05
done
expect_eq "$(game_output | tail -n 1)" "$final" "the replay's final state"
quit_with_escape "play"

# The fastest route's first frames, to the one the replay holds at its end.
held=86
demo_prefix "$REPO/demos/fastest.demo" $held >"$WORK/held.demo"
run_demo check "$WORK/held.demo"
expect_eq "$(sed -n 's/^frames //p' "$WORK/run.out")" $held "the frames of the held demo"

# Starts play on the held demo and waits for its last frame: the picture then stands still.
play_held() {
    launch_demo "$build" "$WORK/out" play "$WORK/held.demo"
    wait_for_lines 7
    focus_game
    xdotool windowmove "$GAME_WIN" 0 0
    sleep 2
    for _ in $(seq 1 20); do
        shot "$WORK/held1.png"
        sleep 0.3
        shot "$WORK/held.png"
        cmp -s "$WORK/held1.png" "$WORK/held.png" && return
    done
    fail "the replay's last frame did not stand still"
}

# At scale 2, the same picture blown up.
play_held
expect_eq "$(size_of "$GAME_WIN")" 860x650 "the window as it opens"
xdotool windowsize "$GAME_WIN" 1720 1300
sleep 1
expect_eq "$(size_of "$GAME_WIN")" 1720x1300 "the window resized"
expect_eq "$("$XSHOT" "$GAME_WIN" blocks "$WORK/held.png" 0 0 2)" "0 0" \
    "pixels off their 2x2 blocks, and not black beside the picture, at scale 2"
# Between two scales, with whole scales only (F10): the picture at scale 2, centred, black
# around it.
xdotool windowsize "$GAME_WIN" 1820 1400
sleep 1
keys F10
expect_eq "$("$XSHOT" "$GAME_WIN" blocks "$WORK/held.png" 50 50 2)" "0 0" \
    "pixels off their blocks at scale 2 in a window of 1820x1400"
quit_with_escape "play at scale 2"

# Fullscreen on a screen of 1920x1080.
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
XVFB_SCREEN=1920x1080 start_x
play_held
keys F11
sleep 1
GAME_WIN=$(xdotool search --onlyvisible --name '^Driftle$' | head -n 1)
expect_eq "$(size_of "$GAME_WIN")" 1920x1080 "the fullscreen window"
# Filled: 1080 lines high, 1429 (1428.9) across, centred.
/usr/bin/import -window root "$WORK/full.png" || fail "no screenshot of the screen"
/usr/bin/convert "$WORK/full.png" "$WORK/full.ppm"
/usr/bin/convert "$WORK/held.png" "$WORK/held.ppm"
read -r checked mismatched unblended not_black < <("$REPO/tests/screen/sharp_check.py" \
    "$WORK/full.ppm" "$WORK/held.ppm" 245 0 1429 1080)
[ "$checked" -ge 150000 ] || fail "only $checked pixels lie wholly inside the picture's pixels"
expect_eq "$mismatched $unblended $not_black" "0 0 0" \
    "pixels unlike their picture's pixel, edge pixels no blend of their neighbours, and not black
beside the picture, filling the screen ($checked compared)"
keys F10
expect_eq "$("$XSHOT" "$GAME_WIN" blocks "$WORK/held.png" 530 215 1)" "0 0" \
    "pixels off the picture, and not black around it, in fullscreen at whole scales"
keys F11
sleep 1
GAME_WIN=$(xdotool search --onlyvisible --name '^Driftle$' | head -n 1)
expect_eq "$(size_of "$GAME_WIN")" 860x650 "the window after fullscreen"
focus_game
quit_with_escape "play after fullscreen"
echo "PASS demo screen (paused, stepped, scaled by 2, fullscreen filled sharp and at whole scales," \
    "and the replay's end as check's)"
