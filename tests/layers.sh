#!/usr/bin/env bash
# The floors of src/: each unit includes the headers of units on floors below its own (and its
# own header), never one beside or above it, so there is no cycle; and the simulation, the three
# lowest floors, includes no header of the window library (SFML), so that it builds without it.
# A unit missing from the table fails too: a new unit is given its floor here.
# usage: tests/layers.sh SOURCE_DIR
set -u
src=${1:-"$(dirname "$0")/../src"}

declare -A floor=(
    # The simulation: no window library.
    [state]=0 [input]=0
    [spikes]=1 [motion]=1
    [simulation]=2 [demo_file]=2
    # The game.
    [commands]=3 [scene]=3 [spike_pass]=3 [platform]=3
    [frame]=4 [demo]=4
    [startup]=5
    # The programs.
    [demo_program]=6
    [main]=7 [demo_main]=7
)
simulation_top=2

failures=0
complain() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for file in "$src"/*.h "$src"/*.cpp; do
    name=$(basename "$file")
    unit=${name%.*}
    if [ -z "${floor[$unit]+set}" ]; then
        complain "src/$name has no floor in tests/layers.sh"
        continue
    fi
    while read -r included; do
        [ -n "$included" ] || continue
        other=${included%.*}
        if [ -z "${floor[$other]+set}" ]; then
            complain "src/$name includes $included, which has no floor"
        elif [ "$other" != "$unit" ] && [ "${floor[$other]}" -ge "${floor[$unit]}" ]; then
            complain "src/$name (floor ${floor[$unit]}) includes $included (floor ${floor[$other]})"
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    if [ "${floor[$unit]}" -le "$simulation_top" ] && grep -q '^#include <SFML/' "$file"; then
        complain "src/$name is part of the simulation and includes the window library"
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "PASS layers (${#floor[@]} units, the simulation without the window library)"
