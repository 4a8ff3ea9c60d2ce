#!/usr/bin/env bash
# A recording survives the ways a session ends from the terminal: Ctrl-C (SIGINT), SIGTERM and a
# hang-up (SIGHUP) in the middle of `driftle-demo record` end the session as Escape would, the
# demo of every frame so far is written, and the program then ends by that signal (a shell sees
# 128 + its number). A signal ignored when the program starts (nohup) stays ignored.
. "$(dirname "$0")/demo_lib.sh"
start_x
folder=$(game_folder_with_assets)

# Starts `driftle-demo record NAME` with the signals' default actions, as from a terminal.
record_in_terminal() {
    GAME_ARGS=(record "$1")
    launch_game "$folder" "$WORK/out" env --default-signal=INT,TERM,HUP
    GAME_ARGS=()
    wait_for_lines 7
    focus_game
}

for signal in INT TERM HUP; do
    demo="$folder/$signal.demo"
    record_in_terminal "$signal.demo"
    # Some flight, then a pause: the last D line is the state the demo ends in.
    keys d
    hold Right 0.3
    keys p d
    before=$(wc -l <"$WORK/out")
    kill -s "$signal" "$GAME_PID"
    wait_exit
    expect_eq "$GAME_STATUS" $((128 + $(kill -l "$signal"))) "exit status after SIG$signal"
    [ -s "$demo" ] || fail "no demo written after SIG$signal"
    expect_eq "$(wc -l <"$WORK/out")" "$before" "lines printed after SIG$signal"
    grep -q ' k36' "$demo" && fail "the demo ended by SIG$signal holds an Escape"
    run_demo check "$demo"
    expect_eq "$STATUS" 0 "exit status of check on the demo ended by SIG$signal"
    expect_eq "$(sed -n 2p "$WORK/run.out")" "restarts 0" "restarts in the demo ended by SIG$signal"
    expect_eq "$(sed -n 4p "$WORK/run.out")" "final $(tail -n 1 "$WORK/out")" \
        "final state of the demo ended by SIG$signal"
    frames=$(sed -n 's/^frames //p' "$WORK/run.out")
    [ "$frames" -gt 30 ] || fail "the demo ended by SIG$signal holds $frames frames"
    expect_eq "$(ls "$folder" | grep -c tmp)" 0 "temporary files left by SIG$signal"
done

# Started with SIGINT ignored (as by nohup, or as a script's background job), it ignores it;
# Escape then ends the session as usual.
GAME_ARGS=(record ignored.demo)
launch_game "$folder" "$WORK/out" env --ignore-signal=INT
GAME_ARGS=()
wait_for_lines 7
focus_game
kill -s INT "$GAME_PID"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "an ignored SIGINT ended the session"
quit_with_escape "an ignored SIGINT and Escape"
[ -s "$folder/ignored.demo" ] || fail "no demo after an ignored SIGINT and Escape"
echo "PASS demo signals"
