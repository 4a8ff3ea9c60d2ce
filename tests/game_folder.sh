# The check the Windows zip and the portable Linux archive share: their Driftle/ folder holds the
# files named, the five assets byte for byte the reference build's, and every shipped demo.
# usage: expect_game_folder GAME_DIR REFERENCE_BUILD_DIR FILE...   (after tests/expect.sh)
expect_game_folder() {
    local game=$1 reference=$2 f demo
    shift 2
    local repo
    repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    for f in "$@"; do
        [ -s "$game/$f" ] || fail "Driftle/$f is missing"
    done
    local assets="tlo1.png tlo2.png claw.png bezczynny.png czcionka.ttf"
    [ "$(ls "$game/pliki" | sort)" = "$(echo $assets | tr ' ' '\n' | sort)" ] ||
        fail "Driftle/pliki holds $(ls "$game/pliki" | tr '\n' ' ')"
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
