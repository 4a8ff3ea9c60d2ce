#!/usr/bin/env bash
# Both programs open their window centred on the screen by its width and by its height, wholly on
# it, on screens of 1366x768, 1920x1080 and 2560x1440 with no window manager (which would place it
# itself). The window library alone would put it at y = (screen width - 650) / 2.
# usage: window_place.sh DRIFTLE ASSETS_DIR WM_CLOSE XSHOT DRIFTLE_DEMO
. "$(dirname "$0")/../e2e/lib.sh"
DEMO_BIN=$5
build=$(dirname "$ASSETS_DIR")
folder=$(game_folder_with_assets)
GAME=$GAME_BIN

geometry() {  # the window's top left corner and size: X Y W H
    xwininfo -id "$GAME_WIN" | awk '/Absolute upper-left X:/ {x = $4}
        /Absolute upper-left Y:/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
        END {print x, y, w, h}'
}

check_place() {  # check_place WHAT SCREEN_W SCREEN_H WINDOW_W
    local x y w h
    read -r x y w h < <(geometry)
    expect_eq "$w x $h" "$4 x 650" "$1: the window's size"
    expect_eq "$x $y" "$((($2 - $4) / 2)) $((($3 - 650) / 2))" "$1: the window's place"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$2" ] && [ $((y + h)) -le "$3" ] ||
        fail "$1: the window $w x $h at $x,$y is not wholly on the screen $2 x $3"
}

for size in 1366x768 1920x1080 2560x1440; do
    XVFB_SCREEN=$size start_x
    sw=${size%x*}
    sh=${size#*x}
    GAME_BIN=$GAME
    start_game "$folder"
    check_place "driftle on $size" "$sw" "$sh" 600
    quit_with_escape "driftle on $size"

    GAME_BIN=$DEMO_BIN
    GAME_ARGS=(race)
    launch_game "$build" "$WORK/out"
    GAME_ARGS=()
    wait_for_lines 7
    focus_game
    # The trial: the game's picture and its panel beside it.
    check_place "driftle-demo race on $size" "$sw" "$sh" 860
    quit_with_escape "driftle-demo race on $size"

    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
done
echo "PASS window place (both programs centred and wholly on 1366x768, 1920x1080, 2560x1440)"
