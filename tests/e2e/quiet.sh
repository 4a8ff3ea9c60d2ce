#!/usr/bin/env bash
# Once running, a frame touches no file and writes nothing but the D line: the game is traced
# while it is played, between two D lines that mark the span. And the game keeps nothing of a
# session (unlike driftle-demo's race): played with an empty home and data folder, both stay
# empty.
. "$(dirname "$0")/lib.sh"
start_x
folder=$(game_folder_with_assets)
export HOME="$WORK/home"
mkdir -p "$HOME" "$XDG_DATA_HOME"
# Traced from the start: every call that names a path, and every write.
launch_game "$folder" "$WORK/out" strace -f -qq -e trace=%file,write -o "$WORK/trace"
wait_for_lines 7
focus_game

# Warm up everything that is drawn, so that the graphics driver has built its shaders: the pause
# text, the idle marker, movement.
keys p p
sleep 2.3
hold Up 0.3
first=$(coordinates)

# The span: every command but Escape, keys without a command, the arrows, the mouse.
xdotool keydown Right
keys p v s p v l a space
xdotool mousemove --window "$GAME_WIN" 100 100 click 1
keys r
xdotool keyup Right
sleep 0.5
last=$(coordinates)
quit_with_escape

from=$(grep -n -F "write(1, \"${first}\\n\"" "$WORK/trace" | head -n 1 | cut -d: -f1)
to=$(grep -n -F "write(1, \"${last}\\n\"" "$WORK/trace" | tail -n 1 | cut -d: -f1)
[ -n "$from" ] && [ -n "$to" ] || fail "the D lines are not in the trace"
span=
if [ $((to - from)) -gt 1 ]; then
    span=$(sed -n "$((from + 1)),$((to - 1))p" "$WORK/trace")
fi
files=$(echo "$span" | grep -v -E ' write\(' | grep -v -E '^\s*$' || true)
[ -z "$files" ] || fail "file access while playing: $(echo "$files" | head -n 5)"
console=$(echo "$span" | grep -E ' write\((1|2),' || true)
[ -z "$console" ] || fail "console output while playing: $(echo "$console" | head -n 5)"
expect_eq "$(find "$HOME" "$XDG_DATA_HOME" -mindepth 1 | head -n 3)" "" \
    "what the game left in its home and data folder"
echo "PASS quiet ($((to - from - 1)) traced calls between the D lines)"
