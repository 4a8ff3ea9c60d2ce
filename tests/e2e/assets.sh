#!/usr/bin/env bash
# Missing or corrupt assets do not stop the game: it opens, lists its keys, runs and quits.
. "$(dirname "$0")/lib.sh"
start_x

play_briefly() {
    start_game "$1"
    expect_eq "$(coordinates)" "0  -2100  150  600" "D in $2"
    hold Right 0.3
    keys p
    [ "$(coordinates)" != "0  -2100  150  600" ] || fail "the bubble did not move in $2"
    quit_with_escape "$2"
}

mkdir -p "$WORK/empty"
play_briefly "$WORK/empty" "a folder without pliki"

# The same 3000 bytes of noise on every run: a fixed linear congruential sequence.
noise() {
    local seed=7 bytes= i
    for ((i = 0; i < 3000; i++)); do
        seed=$(((seed * 1103515245 + 12345) & 0x7fffffff))
        printf -v bytes '%s\\%03o' "$bytes" $(((seed >> 16) & 255))
    done
    printf '%b' "$bytes"
}

mkdir -p "$WORK/corrupt/pliki"
for f in czcionka.ttf tlo1.png tlo2.png claw.png bezczynny.png; do
    noise >"$WORK/corrupt/pliki/$f"
done
printf '\x89PNG\r\n\x1a\n' >"$WORK/corrupt/pliki/claw.png"  # a header and nothing else
play_briefly "$WORK/corrupt" "a folder of corrupt assets"
echo "PASS assets"
