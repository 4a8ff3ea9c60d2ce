#!/usr/bin/env bash
# The sound maker writes the same bytes on every run, the very files of the build, each one sound
# of the length its cue is made for, read back through the RIFF reader of the trial's sound test.
# usage: sounds_made.sh MAKE_SOUNDS BUILT_SOUNDS_DIR
set -u
here=$(dirname "$0")
. "$here/../expect.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b"
"$1" "$work/a" && "$1" "$work/b" || fail "make_sounds failed"
for name in start gate death win best; do
    cmp -s "$work/a/$name.wav" "$work/b/$name.wav" || fail "$name.wav differs between two runs"
    cmp -s "$work/a/$name.wav" "$2/$name.wav" || fail "$name.wav differs from the build's"
    read -r onset end < <("$here/wave_onsets.py" "$work/a/$name.wav" | head -n 1)
    expect_eq "$("$here/wave_onsets.py" "$work/a/$name.wav" | wc -l)" 1 "sounds in $name.wav"
    # Each starts at once (a death's on its frame) and ends within a second.
    awk -v o="$onset" -v e="$end" 'BEGIN { exit !(o < 0.003 && e > 0.1 && e < 1) }' ||
        fail "$name.wav: sound from $onset s to $end s"
done
echo "PASS sounds made (five cues, the same bytes every run)"
