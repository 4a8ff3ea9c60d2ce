#!/usr/bin/env bash
# What the player sees: the bubble, the clock and the first spikes where they belong, the pause
# text on P, and the idle marker after about two idle seconds, gone at the next key.
. "$(dirname "$0")/lib.sh"
XSHOT=$4
start_x
start_game "$(game_folder_with_assets)"
sleep 0.5

count() {  # count X Y W H KIND
    "$XSHOT" "$GAME_WIN" count "$@"
}
at_least() {  # at_least MIN WHAT X Y W H KIND
    local min=$1 what=$2
    shift 2
    local n
    n=$(count "$@")
    [ "$n" -ge "$min" ] || fail "$what: $n pixels of $5, expected at least $min"
}
none() {  # none WHAT X Y W H KIND
    local what=$1
    shift
    local n
    n=$(count "$@")
    [ "$n" -eq 0 ] || fail "$what: $n pixels of $5, expected none"
}

# The bubble at (150, 600): a light disc of radius 40 with a red rim.
at_least 1200 "bubble" 130 580 40 40 light
at_least 40 "bubble rim" 105 555 90 90 red
# The clock at (300, 50).
at_least 30 "clock" 300 50 40 40 yellow
# The spikes near the start that lie in the window, each at its place.
for spike in "386 600" "265 435" "380 424" "160 380" "68 370" "558 254" "440 224" "380 146" \
    "448 72"; do
    set -- $spike
    at_least 15 "spike at ($1, $2)" $(($1 - 25)) $(($2 - 25)) 50 50 red
done
none "open water" 470 480 60 60 red

# P shows the pause text at (300, 200).
none "pause text before P" 300 200 150 40 yellow
keys p
at_least 100 "pause text" 300 200 150 40 yellow
# The idle count starts again at this key: the time is taken before it is sent, so that slow
# screenshots on a busy machine do not shorten the idle time measured.
started=$(date +%s%N)
keys p
none "pause text after the second P" 300 200 150 40 yellow

# Idle: the marker's ring lies on the bubble after 120 idle frames, about two seconds. The box
# holds the ring and the bubble's middle, not the start pad around them.
none "idle marker too early" 115 565 70 70 blue
shown=
for _ in $(seq 1 100); do
    if [ "$(count 115 565 70 70 blue)" -gt 400 ]; then
        shown=$(date +%s%N)
        break
    fi
    sleep 0.1
done
[ -n "$shown" ] || fail "the idle marker never appeared"
waited=$(((shown - started) / 1000000))
[ "$waited" -ge 1700 ] || fail "the idle marker appeared after only $waited ms"
keys a
none "idle marker after a key" 115 565 70 70 blue

quit_with_escape
echo "PASS screen (idle marker after $waited ms)"
