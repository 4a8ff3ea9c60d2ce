#!/usr/bin/env bash
# A held arrow followed frame by frame through the coordinate line. While Right is held, D is
# pressed faster than frames come, so that the lines show nearly every frame; each line must be
# the line of a frame of the same run as computed by this build's own frame function (held_path),
# digit for digit, in order. The bubble meets the first spike on the way and the run starts
# again under the held key: the lines must follow it through the touch and the restart.
#
# The test is called as: held_arrow.sh GAME ASSETS_DIR WM_CLOSE XSHOT HELD_PATH
. "$(dirname "$0")/lib.sh"
HELD_PATH=$5
start_x
start_game "$(game_folder_with_assets)"
"$HELD_PATH" right 400 >"$WORK/path" || fail "held_path failed"
expect_eq "$(coordinates)" "$(head -n 1 "$WORK/path")" "D at the start"
before=$(wc -l <"$WORK/out")

presses=()
for _ in $(seq 1 150); do
    presses+=(d)
done
xdotool keydown Right
xdotool key --delay 10 "${presses[@]}"
# Every D is handled before the arrow is let go.
sleep 0.2
xdotool keyup Right
quit_with_escape

game_output | tail -n +"$((before + 1))" >"$WORK/seen"
# Walks the computed run forward, matching each new line at the next frame that shows it.
result=$(awk '
    NR == FNR { path[++n] = $0; next }
    $0 == last { next }
    {
        last = $0
        for (i = at + 1; i <= n && path[i] != $0; i++) {}
        if (i > n) { print "unmatched " FNR ": " $0; exit 1 }
        if (i == at + 1) { single++ }
        at = i; lines++
    }
    END { printf "%d %d %d\n", lines, single, at }
' "$WORK/path" "$WORK/seen") || fail "a line that no frame of the held run shows: $result"
read -r lines single reached <<<"$result"
restart=$(awk 'NR > 1 && $0 == first { print NR; exit } NR == 1 { first = $0 }' "$WORK/path")
[ -n "$restart" ] || fail "the computed run never meets a spike"
[ "$lines" -ge 40 ] || fail "only $lines distinct lines"
[ $((single * 10)) -ge $((lines * 8)) ] || fail "only $single of $lines lines one frame apart"
[ "$reached" -gt "$restart" ] || fail "the lines end before the restart (frame $reached of $restart)"
echo "PASS held arrow ($lines frames followed, $single one frame apart, up to frame $((reached - 1)); restart at frame $((restart - 1)))"
