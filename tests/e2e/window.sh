#!/usr/bin/env bash
# The window as the game opens it: 600 by 650 pixels, close-only (a window manager may neither
# resize nor maximise it), 32 bits per pixel; and the key list is written only once it is open.
# Called with the window_bits helper as the fifth argument.
. "$(dirname "$0")/lib.sh"
WINDOW_BITS=$5
start_x
folder=$(game_folder_with_assets)

# The game writes into a pipe that is already full, so its first line blocks it until this test
# reads. A window that appears while it is blocked there was opened before the key list.
mkfifo "$WORK/pipe"
exec 3<>"$WORK/pipe"
timeout 1 yes '' >&3 2>/dev/null  # fills the pipe with empty lines until it blocks
(cd "$folder" && exec "$GAME_BIN" >"$WORK/pipe" 2>"$WORK/err") &
GAME_PID=$!
GAME_WIN=$(timeout 20 xdotool search --sync --onlyvisible --name '^Driftle$' | head -n 1)
[ -n "$GAME_WIN" ] || fail "no window while the first line of the key list waits to be written"

lines=0
while [ "$lines" -lt 7 ]; do
    IFS= read -r -t 10 -u 3 line || fail "the key list did not follow the window"
    if [ -n "$line" ]; then
        echo "$line" >>"$WORK/out"
        lines=$((lines + 1))
    fi
done
expect_eq "$(head -n 1 "$WORK/out")" "P - Pauza" "first line after the window opened"

# Size, and the size hints: the smallest and the largest size are both the window's own.
geometry=$(xwininfo -id "$GAME_WIN" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
expect_eq "$geometry" "600x650" "window size"
hints=$(xprop -id "$GAME_WIN" WM_NORMAL_HINTS)
echo "$hints" | grep -q 'minimum size: 600 by 650' || fail "minimum size hint: $hints"
echo "$hints" | grep -q 'maximum size: 600 by 650' || fail "maximum size hint: $hints"
# The functions offered to the window manager (Motif hints: flags, functions, decorations, ...):
# close, but neither resize (0x2) nor maximise (0x10).
functions=$(xprop -id "$GAME_WIN" _MOTIF_WM_HINTS | sed -n 's/.* = [^,]*, \([^,]*\),.*/\1/p')
[ -n "$functions" ] || fail "the window has no Motif hints"
[ $((functions & 0x20)) -ne 0 ] || fail "the window offers no close: functions $functions"
[ $((functions & 0x12)) -eq 0 ] || fail "the window may be resized or maximised: functions $functions"
# 32 bits per pixel in its colour buffer.
expect_eq "$("$WINDOW_BITS" "$GAME_WIN")" 32 "bits per pixel"

focus_game
quit_with_escape
echo "PASS window"
