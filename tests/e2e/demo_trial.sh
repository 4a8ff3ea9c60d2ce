#!/usr/bin/env bash
# The time trial, `driftle-demo race` with no demo named, as a player meets it:
# - with an empty data folder it opens against the shipped winning flight, its ghost drawn;
#   Escape, SIGINT, SIGTERM and SIGHUP each end it keeping the session as last.demo, which check
#   reads (a signal then ends the program as it would have, 128 + its number);
# - `best` with the shipped demos keeps the fastest winning run, refuses none that is slower, and
#   the kept best.demo replays to its win with no restart; `best` says the file it came from, or
#   "origin unknown" when its note is damaged; the trial then races it;
# - a best.demo that cannot be read is named in one line and moved aside, and the trial plays;
# - killed at any instant while it writes a new best, best.demo is the old best or the new one,
#   whole.
. "$(dirname "$0")/demo_lib.sh"
XSHOT=$4
build=$(dirname "$ASSETS_DIR")
data="$XDG_DATA_HOME/driftle"
start_x

# The check of a shipped demo: its frames to the win.
won_of() {
    (cd "$build" && ./driftle-demo check "$1") | sed -n 's/^won //p'
}
flight=$(won_of winning-flight)
fastest=$(won_of fastest)
[ "$fastest" -lt "$flight" ] || fail "fastest ($fastest) is not faster than winning-flight ($flight)"

# Starts the trial with the signals' default actions, as from a terminal.
trial() {
    GAME_ARGS=(race)
    launch_game "$build" "$WORK/out" env --default-signal=INT,TERM,HUP
    GAME_ARGS=()
    wait_for_lines 7
    focus_game
}

expect_last_demo() {  # expect_last_demo WHAT
    [ -s "$data/last.demo" ] || fail "no last.demo after $1"
    run_demo check "$data/last.demo"
    expect_eq "$STATUS" 0 "check on last.demo after $1"
    frames=$(sed -n 's/^frames //p' "$WORK/run.out")
    [ "$frames" -gt 30 ] || fail "last.demo after $1 holds $frames frames"
    expect_eq "$(ls "$data" | grep -c tmp)" 0 "temporary files left after $1"
    rm -f "$data/last.demo"
}

# --- An empty data folder: the shipped winning flight's ghost, the session kept on every end.
trial
hold Up 0.3
keys p  # paused, the run's frames (and the ghost) go on
sleep 0.5
drawn=$("$XSHOT" "$GAME_WIN" count 0 0 600 650 magenta)
[ "$drawn" -ge 200 ] || fail "no ghost drawn: $drawn magenta pixels"
quit_with_escape "the trial"
expect_eq "$(sed -n 8p "$WORK/out")" "ghost: winning-flight, $(seconds "$flight") s ($flight frames)" \
    "the ghost with no best kept"
expect_last_demo Escape
for signal in INT TERM HUP; do
    trial
    # Nothing runs before the player steers; paused, the run's frames go on.
    hold Right 0.3
    keys p
    sleep 0.5
    kill -s "$signal" "$GAME_PID"
    wait_exit
    expect_eq "$GAME_STATUS" $((128 + $(kill -l "$signal"))) "exit status after SIG$signal"
    expect_last_demo "SIG$signal"
done

# --- best, with the shipped demos.
best() {
    run_demo best "$@"
    expect_eq "$STATUS" 0 "best $*"
    cat "$WORK/run.out"
}
expect_eq "$(best)" "no best yet ($data/best.demo does not exist)" "best with none"
expect_eq "$(best "$REPO/demos/winning-flight.demo")" \
    "new best: $(seconds "$flight") s ($flight frames), from $REPO/demos/winning-flight.demo, kept in $data/best.demo" \
    "the first best"
expect_eq "$(best)" "your best: $(seconds "$flight") s ($flight frames), in $data/best.demo; imported from winning-flight.demo" "best"
# Its note damaged: the best stays, its origin unknown.
cp "$data/best.note" "$WORK/note"
printf 'driftle-best-note 1\ntime 1\n' >"$data/best.note"
expect_eq "$(best)" "your best: $(seconds "$flight") s ($flight frames), in $data/best.demo; origin unknown" "best with a damaged note"
cp "$WORK/note" "$data/best.note"
expect_eq "$(best "$REPO/demos/fastest.demo" | cut -d, -f1)" \
    "new best: $(seconds "$fastest") s ($fastest frames)" "a faster best"
before=$(cat "$data/best.demo")
expect_eq "$(best "$REPO/demos/winning-flight.demo")" \
    "your best, $(seconds "$fastest") s ($fastest frames), is faster than $REPO/demos/winning-flight.demo's $(seconds "$flight") s ($flight frames); nothing changed" \
    "a slower offer"
expect_eq "$(cat "$data/best.demo")" "$before" "best.demo after a slower offer"
run_demo check "$data/best.demo"
expect_eq "$(sed -n '1,3p' "$WORK/run.out")" "frames $fastest
restarts 0
won $fastest" "check on best.demo"
printf 'driftle-demo 1\n- *60\nend 60\n' >"$WORK/nowin.demo"
run_demo best "$WORK/nowin.demo"
expect_eq "$STATUS" 1 "best of a demo with no win"
expect_eq "$(wc -l <"$WORK/run.err")" 1 "lines refusing a demo with no win"

# The trial then races the best.
trial
quit_with_escape "the trial against the best"
expect_eq "$(sed -n 8p "$WORK/out")" "ghost: your best, $(seconds "$fastest") s ($fastest frames)" \
    "the ghost of the best"

# --- A best.demo that cannot be read: named, moved aside, and the trial plays.
printf 'driftle-demo 1\nnot a frame\n' >"$data/best.demo"
trial
hold Up 0.2
quit_with_escape "the trial with a damaged best"
expect_eq "$(grep '^driftle-demo' "$WORK/err")" \
    "driftle-demo: $data/best.demo:2: the line must start with the held arrows ('-', or L, R, U, D in that order), not 'not'; moved aside to $data/best.demo.unreadable" \
    "the line naming the damaged best"
expect_eq "$(cat "$data/best.demo.unreadable")" "driftle-demo 1
not a frame" "the damaged best, moved aside"
[ ! -e "$data/best.demo" ] || fail "best.demo is still there"
expect_eq "$(sed -n 8p "$WORK/out" | cut -d, -f1)" "ghost: winning-flight" "the ghost once moved aside"

# --- Killed while it writes: the old best or the new one, whole, every time.
old="$WORK/old-best.demo"
run_demo best "$REPO/demos/winning-flight.demo"
cp "$data/best.demo" "$old"
for attempt in $(seq 1 25); do
    cp "$old" "$data/best.demo"
    (cd "$WORK" && exec "$GAME_BIN" best "$REPO/demos/fastest.demo" >/dev/null 2>&1) &
    pid=$!
    sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    run_demo check "$data/best.demo"
    got=$(sed -n 's/^won //p' "$WORK/run.out")
    [ "$STATUS" -eq 0 ] && { [ "$got" = "$flight" ] || [ "$got" = "$fastest" ]; } ||
        fail "killed while writing (attempt $attempt): best.demo wins in '$got' (status $STATUS)"
done
echo "PASS demo trial ($drawn magenta pixels of the ghost; bests of $flight and $fastest frames)"
