#!/usr/bin/env bash
# The painter is deterministic: two runs into fresh folders write the same bytes, which are also
# the bytes of the build's own images.
# usage: same_bytes.sh MAKE_ASSETS BUILD_PLIKI
set -eu
painter=$1
built=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b"
# The legend is set in the game's font, the build's copy.
"$painter" "$work/a" "$built/czcionka.ttf" "$work/a/icon.png"
"$painter" "$work/b" "$built/czcionka.ttf" "$work/b/icon.png"
status=0
for f in tlo1.png tlo2.png claw.png bezczynny.png icon.png; do
    cmp "$work/a/$f" "$work/b/$f" || status=1
done
for f in tlo1.png tlo2.png claw.png bezczynny.png; do
    cmp "$work/a/$f" "$built/$f" || status=1
done
[ $status -eq 0 ] && echo "the painter wrote the same bytes on every run"
exit $status
