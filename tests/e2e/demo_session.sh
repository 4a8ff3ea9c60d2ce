#!/usr/bin/env bash
# A session recorded by `driftle-demo record` plays back with byte for byte the same output,
# whatever keys are pressed during the playback; check ends on the session's last D line; record
# refuses to replace the demo unless told to.
. "$(dirname "$0")/demo_lib.sh"
start_x
folder=$(game_folder_with_assets)
demo="$folder/session.demo"

# The session: arrows, D, S, L, V, R, flights into the spikes above the start, P, Escape.
launch_demo "$folder" "$WORK/out" record session.demo
wait_for_lines 7
focus_game
keys d
hold Right 0.3
keys d s
hold Up 0.4
keys d l d r
hold Up 2.5
keys d v
hold Left 0.3
keys d p
hold Down 0.3
keys d Escape
wait_exit
expect_eq "$GAME_STATUS" 0 "exit status of record"
[ -s "$demo" ] || fail "record wrote no demo"
expect_eq "$(ls "$folder")" "$(printf 'pliki\nsession.demo')" "files beside the demo"
expect_eq "$(wc -l <"$WORK/out")" 14 "lines written by the session (the key list and 7 D lines)"
cp "$WORK/out" "$WORK/recorded"

# check: the frames, at least one restart by a spike, never won, and the final state is the last
# D line (the session ended paused).
run_demo check "$demo"
expect_eq "$STATUS" 0 "exit status of check"
expect_eq "$(wc -l <"$WORK/run.out")" 4 "lines of check"
frames=$(sed -n 's/^frames //p' "$WORK/run.out")
restarts=$(sed -n 's/^restarts //p' "$WORK/run.out")
[ "$frames" -gt 200 ] || fail "check counted $frames frames"
[ "$restarts" -ge 1 ] || fail "check counted no restart by a spike"
expect_eq "$(sed -n 3p "$WORK/run.out")" "won -" "won"
expect_eq "$(sed -n 4p "$WORK/run.out")" "final $(tail -n 1 "$WORK/recorded")" "final state"

# play: the same bytes, though live keys are pressed and held meanwhile. Once the last frame has
# run, the window stays on it until Escape.
launch_demo "$folder" "$WORK/out" play session.demo
focus_game
xdotool key d p r
hold Up 0.5
xdotool key s v l d
for _ in $(seq 1 1200); do  # room for a whole playback on a loaded machine
    [ "$(wc -l <"$WORK/out")" -ge 14 ] && break
    sleep 0.05
done
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "play closed its window after the last frame"
quit_with_escape "play"
cmp "$WORK/recorded" "$WORK/out" || fail "play printed other bytes than the recording"

# Escape ends the playback early, with what was printed so far.
launch_demo "$folder" "$WORK/out" play session.demo
wait_for_lines 7
focus_game
quit_with_escape "play ended by Escape"
[ "$(wc -l <"$WORK/out")" -lt 14 ] || fail "Escape did not end the playback early"

# record refuses to replace a demo, before any window opens; with --force it replaces it (this
# time the session ends with the window's close button).
cp "$demo" "$WORK/kept.demo"
run_demo record "$demo"
expect_eq "$STATUS" 2 "exit status of record over an existing demo"
grep -q "session.demo exists; give --force" "$WORK/run.err" || fail "no message: $(cat "$WORK/run.err")"
cmp "$demo" "$WORK/kept.demo" || fail "record changed the existing demo"
launch_demo "$folder" "$WORK/out" record --force session.demo
wait_for_lines 7
focus_game
keys d
"$WM_CLOSE" "$GAME_WIN" || fail "could not send the close request"
wait_exit
expect_eq "$GAME_STATUS" 0 "exit status of record --force ended by the close button"
expect_eq "$(tail -n 2 "$demo" | head -n 1 | grep -o ' c$')" " c" "the close, last in the demo"
run_demo check "$demo"
expect_eq "$(sed -n 4p "$WORK/run.out")" "final 0  -2100  150  600" "the new demo's final state"
expect_eq "$(ls "$folder")" "$(printf 'pliki\nsession.demo')" "files beside the new demo"
echo "PASS demo session"
