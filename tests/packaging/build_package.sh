#!/usr/bin/env bash
# Builds the Debian package of a build folder with cpack, as a player would after scripts/play,
# into BUILD/package/, once for every test that looks into it.
# usage: tests/packaging/build_package.sh BUILD_DIR
set -u
. "$(dirname "$0")/../expect.sh"
build=$1
rm -rf "$build/package"
(cd "$build" && cpack -B "$build/package" >"$build/cpack.log" 2>&1) ||
    fail "cpack could not build the package: $(tail -n 20 "$build/cpack.log")"
[ "$(ls "$build"/package/driftle_*.deb | wc -l)" -eq 1 ] || fail "cpack made no single package"
echo "PASS package built: $(basename "$build"/package/driftle_*.deb)"
