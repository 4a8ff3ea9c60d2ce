# What the tests of the Windows zip and the portable Linux archive share (after tests/expect.sh).
# First, their Driftle/ folder holds the files named, the five assets byte for byte the reference
# build's, and every shipped demo.
# usage: expect_game_folder GAME_DIR REFERENCE_BUILD_DIR FILE...
expect_game_folder() {
    local game=$1 reference=$2 f demo
    shift 2
    local repo
    repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    for f in "$@"; do
        [ -s "$game/$f" ] || fail "Driftle/$f is missing"
    done
    # The reference build's pliki/ holds the five assets, as the build lists them.
    local assets
    assets=$(ls "$reference/pliki")
    [ "$(ls "$game/pliki")" = "$assets" ] ||
        fail "Driftle/pliki holds $(ls "$game/pliki" | tr '\n' ' '), not $(echo $assets)"
    for f in $assets; do
        cmp -s "$game/pliki/$f" "$reference/pliki/$f" ||
            fail "pliki/$f differs from the reference build's"
    done
    for demo in "$repo"/demos/*.demo; do
        cmp -s "$demo" "$game/demos/$(basename "$demo")" ||
            fail "Driftle/demos lacks $(basename "$demo")"
    done
    echo "Driftle/ holds $*, the five assets (the reference build's bytes) and the shipped demos"
}

# What both then check of the unpacked game's own driftle-demo: its check of the winning flight
# (GOT) gives the reference build's four lines (WANTED).
# usage: expect_same_check GOT WANTED PROGRAM REFERENCE_NAME
expect_same_check() {
    [ "$1" = "$2" ] || fail "$3 check gives
$1
where the $4 build gives
$2"
    sed 's/^/  /' <<<"$1"
}

# And the end-to-end tests both run on the unpacked game: each named script of tests/e2e, on a
# virtual X server of its own, given GAME_COMMAND (the game as a player starts it), ASSETS (the
# folder a test copies in as pliki/) and the helpers built in the reference build's tests/ folder;
# BETWEEN (a command, or :) runs after each. Fails when any test failed.
# usage: run_game_tests LABEL GAME_COMMAND ASSETS REFERENCE_BUILD_DIR BETWEEN TEST...
run_game_tests() {
    local label=$1 command=$2 assets=$3 tools=$4/tests between=$5 t passed=0 failed=0
    shift 5
    local e2e
    e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")/e2e" && pwd)
    for t in "$@"; do
        echo "-- $t"
        if timeout 180 "$e2e/$t.sh" "$command" "$assets" "$tools/wm_close" "$tools/xshot" \
            "$tools/held_path"; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
        fi
        $between
    done
    echo "$label: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
