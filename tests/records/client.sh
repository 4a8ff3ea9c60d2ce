#!/usr/bin/env bash
# driftle-demo's records client against a driftle-records it starts in an empty folder: submit
# prints rank 1 and 11.95 s, the same run again the same id, records lists it, race --rank 1
# downloads it and races its ghost (a magenta bubble in the window); an unreachable service and
# a refused run each give one line and status 1, and change nothing in the data folder.
# usage: client.sh DRIFTLE_DEMO ASSETS_DIR WM_CLOSE XSHOT DRIFTLE_RECORDS
. "$(dirname "$0")/../e2e/demo_lib.sh"
XSHOT=$4
RECORDS=$5
build=$(dirname "$ASSETS_DIR")
SERVICE_PID=

stop_service() {
    if [ -n "$SERVICE_PID" ]; then
        kill "$SERVICE_PID" 2>/dev/null
        wait "$SERVICE_PID" 2>/dev/null
    fi
    cleanup
}
trap stop_service EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$WORK/service"
(cd "$WORK/service" && exec "$RECORDS" --listen "127.0.0.1:$port") 2>"$WORK/service.log" &
SERVICE_PID=$!
export DRIFTLE_RECORDS="http://127.0.0.1:$port"
for _ in $(seq 100); do
    curl -sf "$DRIFTLE_RECORDS/healthz" >/dev/null 2>&1 && break
    sleep 0.1
done

in_build() {
    STATUS=0
    (cd "$build" && env -u DISPLAY timeout 60 ./driftle-demo "$@" >"$WORK/run.out" \
        2>"$WORK/run.err") || STATUS=$?
}

in_build submit fastest --name ace
expect_eq "$STATUS" 0 "submit's status"
expect_eq "$(cat "$WORK/run.out")" "taken: rank 1, 11.95 s (run 1)" "submit"
data="$XDG_DATA_HOME/driftle"
expect_eq "$(stat -c %a "$data/records.key")" 600 "the key's mode"
expect_eq "$(wc -c <"$data/records.key")" 65 "the key's length"
in_build submit fastest
expect_eq "$(cat "$WORK/run.out")" "already there: rank 1, 11.95 s (run 1)" "the same run, the name remembered"
in_build records
expect_eq "$STATUS" 0 "records' status"
grep -q '^  1     11.95 s  ace ' "$WORK/run.out" || fail "records: $(cat "$WORK/run.out")"

# Failures: one line, status 1, the data folder as it was.
before=$(cd "$data" && ls -l --time-style=full-iso && cat records.key records.name)
for args in "records --server http://127.0.0.1:1" "submit fastest --server http://127.0.0.1:1" \
    "submit winning-flight --name 1234" "race --rank 2" "race --run 77"; do
    # shellcheck disable=SC2086
    in_build $args
    expect_eq "$STATUS" 1 "$args: status"
    expect_eq "$(wc -l <"$WORK/run.err")" 1 "$args: lines on standard error"
done
expect_eq "$(cd "$data" && ls -l --time-style=full-iso && cat records.key records.name)" "$before" \
    "the data folder after the failures"

# A player's best and a run by its number are fetched and checked the same way (no window here).
for args in "race --player ace" "race --run 1"; do
    # shellcheck disable=SC2086
    in_build $args
    expect_eq "$(head -n 1 "$WORK/run.out")" "racing run 1: 11.95 s" "$args"
    cmp -s "$data/fetched.demo" "$REPO/demos/fastest.demo" || fail "$args: the fetched demo"
done

# The record's ghost, raced.
start_x
launch_demo "$build" "$WORK/out" race --rank 1
wait_for_lines 7
focus_game
sleep 1
# The trial waits for the first steer, the ghost with it: a touch of Right lets both go.
hold Right 0.3
sleep 0.7
drawn=$("$XSHOT" "$GAME_WIN" count 0 0 600 650 magenta)
# The plain game draws no magenta at all (e2e/demo_race.sh); part of the ghost may have flown off.
[ "$drawn" -ge 100 ] || fail "no ghost drawn: $drawn magenta pixels"
quit_with_escape "race --rank 1"
head -n 1 "$WORK/out" | grep -q "racing run 1: 11.95 s" || fail "race --rank 1: $(head -n 1 "$WORK/out")"
echo "PASS records client (submit, records, race --rank 1 with $drawn magenta pixels of the ghost)"
