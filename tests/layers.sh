#!/usr/bin/env bash
# The layers of src/, one folder each, and the floors inside them:
#   sim/ (the simulation) and platform/ (the system's differences) stand on nothing of ours;
#   trial/ (the player's features) stands on both; window/ on those below it; programs/ on all.
#   None below window/ includes a header of the window library (SFML), so that they build
#   without it (the records service among them).
# A file includes headers of its own folder's lower floors (and its own header), or of a folder
# below its own; every include of ours names its folder. So there is no cycle, and the tree itself
# says what a file may include. A unit missing from the table fails too: a new unit is given its
# floor here.
# Also: no file says `using namespace driftle` (the state's `pause` would clash with POSIX
# pause()), and nothing under tools/ or bench/ includes a file of the tests.
# usage: tests/layers.sh REPOSITORY_DIR
set -u
repo=${1:-"$(dirname "$0")/.."}
src="$repo/src"

declare -A layer=([sim]=0 [platform]=0 [trial]=1 [window]=2 [records]=2 [programs]=3)
declare -A floor=(
    [sim/state]=0 [sim/input]=0
    [sim/spikes]=1 [sim/motion]=1 [sim/commands]=1 [sim/demo_file]=1
    [sim/tick]=2 [sim/pad]=1
    [sim/replay]=3
    [platform/platform]=0
    [window/scene]=0
    [window/events]=1 [window/draw]=1 [window/ghost]=1 [window/panel]=0
    [window/screen]=3 [window/pads]=4
    [window/frame]=2 [window/window_size]=0 [window/marks]=2 [window/level_map]=0
    [window/placement]=0 [window/sound]=2
    [window/startup]=3
    [trial/log]=0 [trial/demo_files]=0 [trial/player_data]=1
    [trial/race]=2 [trial/replay_pace]=0 [trial/deaths]=1 [trial/gates]=1 [trial/medals]=0
    [trial/settings]=0 [trial/records_client]=2
    [records/database]=0 [records/verify]=0 [records/replays]=1 [records/store]=1
    [records/service]=2
    [records/board]=0 [records/board_routes]=1 [records/board_store]=3
    [programs/sessions]=2
    [programs/no_window]=3
    [programs/demo_program]=3
    [programs/main]=4 [programs/demo_main]=4 [programs/records_main]=4
    [programs/verify_main]=4
)

failures=0
complain() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for file in "$src"/*; do
    [ -d "$file" ] || complain "src/$(basename "$file") lies outside the layers' folders"
done

for file in "$src"/*/*.h "$src"/*/*.cpp; do
    folder=$(basename "$(dirname "$file")")
    name=$(basename "$file")
    unit=$folder/${name%.*}
    if [ -z "${layer[$folder]+set}" ]; then
        complain "src/$folder/ is not a layer in tests/layers.sh"
        continue
    fi
    if [ -z "${floor[$unit]+set}" ]; then
        complain "src/$unit has no floor in tests/layers.sh"
        continue
    fi
    while read -r included; do
        [ -n "$included" ] || continue
        other=${included%.*}
        other_folder=${other%%/*}
        if [ "$other_folder" = "$other" ]; then
            complain "src/$folder/$name includes \"$included\" without its folder"
        elif [ -z "${floor[$other]+set}" ]; then
            complain "src/$folder/$name includes $included, which has no floor"
        elif [ "$other_folder" = "$folder" ]; then
            if [ "$other" != "$unit" ] && [ "${floor[$other]}" -ge "${floor[$unit]}" ]; then
                complain "src/$folder/$name (floor ${floor[$unit]}) includes $included" \
                    "(floor ${floor[$other]})"
            fi
        elif [ "${layer[$other_folder]}" -ge "${layer[$folder]}" ]; then
            complain "src/$folder/$name includes $included, from a layer not below its own"
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    if [ "${layer[$folder]}" -lt "${layer[window]}" ] && grep -q '^#include <SFML/' "$file"; then
        complain "src/$folder/$name stands below the window layer and includes the window library"
    fi
done

# The game's own window and event record keep their names (okno, zdarzenie: the glossary in
# sim/state.h) in the files that hold them; any other window, render target or event is named in
# English.
own_window_files=" src/sim/state.h src/programs/main.cpp src/window/events.h src/window/events.cpp \
src/window/startup.h src/window/startup.cpp "
while read -r found; do
    [[ "$own_window_files" == *" $found "* ]] ||
        complain "$found names a window or an event okno or zdarzenie, the game's own names"
done < <(cd "$repo" && grep -rlwE --include='*.cpp' --include='*.h' 'okno|zdarzenie' \
    src support tests tools bench)

# The POSIX name clash, and the tests' files kept to the tests.
while read -r found; do
    complain "$found: 'using namespace driftle' (pause would clash with POSIX pause())"
done < <(cd "$repo" && grep -rln --include='*.cpp' --include='*.h' \
    '^[[:space:]]*using namespace driftle[[:space:]]*;' src tools tests bench support fuzz)
while read -r found; do
    complain "$found includes a file of the tests"
done < <(cd "$repo" && grep -rlE --include='*.cpp' --include='*.h' \
    '^#include "(tests/|[^"]*frames/|x_events)' tools bench support)

[ "$failures" -eq 0 ] || exit 1
echo "PASS layers (${#floor[@]} units in ${#layer[@]} folders, sim/, platform/ and trial/" \
    "without the window library)"
