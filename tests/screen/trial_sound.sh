#!/usr/bin/env bash
# The time trial's sound, heard headless through OpenAL Soft's wave writer (ALSOFT_DRIVERS=wave,
# its file and a small period named in a config of the test's own):
# - a run begun by R, then held Up into the spikes: the run's start, then every death heard (the
#   longest cue, as many as the session's restarts), the first within 50 ms of its frame's time.
#   The frames' times are counted from the R's sound at the session's own pace, measured between
#   the first two deaths (a loaded machine runs the game below 60 frames a second, and the wave
#   writer keeps the wall clock's time);
# - M mutes: after it nothing is heard; the next session, muted from its start by settings.txt,
#   is silent too;
# - with no audio device: one warning line, and the trial plays on, silent.
# usage: trial_sound.sh DRIFTLE_DEMO ASSETS_DIR WM_CLOSE XSHOT
. "$(dirname "$0")/../e2e/demo_lib.sh"
HERE=$(cd "$(dirname "$0")" && pwd)
build=$(dirname "$ASSETS_DIR")
[ -f "$build/sounds/death.wav" ] || fail "no sounds made in $build/sounds (a build without sound?)"
start_x
settings="$XDG_DATA_HOME/driftle/settings.txt"

# One trial session with the audio driver DRIVER writing to WAVE: R, then Up held for SECONDS
# (after KEYS_FIRST, if any), then P and Escape.
session() {  # session DRIVER WAVE SECONDS [KEYS_FIRST...]
    local driver=$1 wave=$2 seconds=$3
    shift 3
    printf '[general]\nperiod_size=256\n[wave]\nfile=%s\n' "$wave" >"$WORK/alsoft.conf"
    GAME_ARGS=(race)
    launch_game "$build" "$WORK/out" env ALSOFT_DRIVERS="$driver" ALSOFT_CONF="$WORK/alsoft.conf"
    GAME_ARGS=()
    wait_for_lines 7
    focus_game
    sleep 1
    [ $# -gt 0 ] && keys "$@"
    xdotool key r keydown Up
    sleep "$seconds"
    # P stills the bubble, which would drift on into another death; the last sound then plays
    # out before Escape ends the process (and the wave file with it).
    xdotool keyup Up key p
    sleep 1
    quit_with_escape "race with the $driver driver"
}

# The session's frame, counted from 0, in which the demo's restarts by a spike reach N.
restart_frame() {  # restart_frame DEMO N FROM
    local k
    for k in $(seq $(($3 + 1)) $(($3 + 400))); do
        demo_prefix "$1" "$k" >"$WORK/prefix.demo"
        run_demo check "$WORK/prefix.demo"
        if [ "$(sed -n 's/^restarts //p' "$WORK/run.out")" -ge "$2" ]; then
            echo $((k - 1))
            return
        fi
    done
    fail "no restart $2 in $1"
}

# --- Sound: the run's start and the deaths, every one heard, the first on its frame. A machine
# busy enough to stall the game between the R and the death is given three tries.
last="$XDG_DATA_HOME/driftle/last.demo"
for try in 1 2 3; do
    session wave "$WORK/heard.wav" 2.8
    # The R's frame: the first with a press of R (key 17), counted from 0.
    r_frame=$(awk 'NR == 1 || $1 == "end" { next }
        / k17( |$)/ { print total + 0; exit }
        { n = 1; if ($NF ~ /^\*/) n = substr($NF, 2) + 0; total += n }' "$last")
    [ -n "$r_frame" ] || fail "no R in the session's demo"
    d1=$(restart_frame "$last" 1 "$r_frame")
    d2=$(restart_frame "$last" 2 "$d1")
    run_demo check "$last"
    restarts=$(sed -n 's/^restarts //p' "$WORK/run.out")
    "$HERE/wave_onsets.py" "$WORK/heard.wav" >"$WORK/sounds"
    # The death's sound is the longest cue: every restart is heard, and nothing else that long.
    deaths=$(awk '$2 - $1 >= 0.25' "$WORK/sounds" | wc -l)
    expect_eq "$deaths" "$restarts" "deaths heard (sounds: $(tr '\n' ' ' <"$WORK/sounds"))"
    verdict=$(awk -v r="$r_frame" -v d1="$d1" -v d2="$d2" '
        { on[NR] = $1; len[NR] = $2 - $1 }
        END {
            # 1: the R, the first frame of the session (nothing runs before the first key);
            # 2 and 3: the first two deaths.
            pace = (on[3] - on[2]) / (d2 - d1)
            want = on[1] + (d1 - r) * pace
            printf "%s %.1f ms (frames %d to %d, %.2f frames a second; at 60: %.1f ms)\n",
                (want - on[2] < 0.05 && on[2] - want < 0.05) ? "ok" : "off", (on[2] - want) * 1000,
                r, d1, 1 / pace, (on[2] - on[1] - (d1 - r) / 60) * 1000
        }' "$WORK/sounds")
    echo "try $try: the first death's sound against its frame: $verdict"
    [ "${verdict%% *}" = ok ] && break
    [ "$try" -lt 3 ] || fail "the death sound is not at its frame: $verdict
sounds heard: $(cat "$WORK/sounds")"
done

# --- M mutes, and the next session starts muted.
session wave "$WORK/muted.wav" 1.5 m
grep -qx 'muted yes' "$settings" || fail "settings.txt does not keep the mute: $(cat "$settings")"
"$HERE/wave_onsets.py" "$WORK/muted.wav" >"$WORK/sounds"
# M is pressed while the trial waits, before any frame has run: nothing is heard at all.
[ ! -s "$WORK/sounds" ] || fail "sound after M: $(cat "$WORK/sounds")"
session wave "$WORK/muted2.wav" 1.5
"$HERE/wave_onsets.py" "$WORK/muted2.wav" >"$WORK/sounds"
[ ! -s "$WORK/sounds" ] || fail "sound in a session muted from its start: $(cat "$WORK/sounds")"

# --- No audio device: one line, and the trial plays on, as long as the first session (which
# dies twice in it), so that a loaded machine's slower frames still reach a death.
session no-such-driver "$WORK/none.wav" 2.8
warnings=$(grep -ci 'audio' "$WORK/err")
expect_eq "$warnings" 1 "lines about the audio device: $(cat "$WORK/err")"
run_demo check "$last"
[ "$(sed -n 's/^restarts //p' "$WORK/run.out")" -ge 1 ] || fail "no death in the silent session"
echo "PASS trial sound (the start and the deaths on their frames, M and its memory, no device)"
