#!/usr/bin/env bash
# The simulation stands without the window library: with SFML's headers and CMake files hidden
# (a mount namespace with empty folders over them; root, or unshare's user namespaces), a build
# without the window layer compiles the simulation, the platform and driftle-demo, whose check
# then prints for every shipped demo what the full build's check prints, and whose windowed
# commands say they need a window.
# usage: tests/no_window.sh FULL_BUILD_DIR [BUILD_DIR]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
full=$(cd "$1" && pwd)
build=${2:-"$repo/build-nowindow"}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

hidden=()
for d in /usr/include/SFML /usr/lib/*/cmake/SFML /usr/local/include/SFML /usr/local/lib/cmake/SFML; do
    [ -d "$d" ] && hidden+=("$d")
done
rm -rf "$build"
mkdir -p "$build"
# shellcheck disable=SC2016
unshare -m --map-root-user bash -c '
    set -e
    for d in "${@:3}"; do mount -t tmpfs none "$d"; done
    ! [ -e /usr/include/SFML/Graphics.hpp ] || { echo "SFML is still visible" >&2; exit 1; }
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DDRIFTLE_WINDOW=OFF -DDRIFTLE_WERROR=ON \
        >"$2/build.log" 2>&1 || { cat "$2/build.log" >&2; exit 1; }
    cmake --build "$2" -j"$(nproc)" >>"$2/build.log" 2>&1 || { tail -n 30 "$2/build.log" >&2; exit 1; }
' bash "$repo" "$build" "${hidden[@]}"
echo "built without the window library, with ${hidden[*]} hidden"

demo=$build/driftle-demo
if ldd "$demo" | grep -qi sfml; then
    fail "driftle-demo links the window library: $(ldd "$demo" | grep -i sfml)"
fi
for file in "$repo"/demos/*.demo; do
    got=$("$demo" check "$file")
    wanted=$("$full/driftle-demo" check "$file")
    [ "$got" = "$wanted" ] || fail "check $(basename "$file"): $got, not $wanted"
done
echo "check agrees with the full build's on $(ls "$repo"/demos/*.demo | wc -l) shipped demos"
for command in play race bench; do
    status=0
    out=$("$demo" "$command" "$repo/demos/fastest.demo" 2>&1) || status=$?
    [ "$status" -eq 1 ] && [[ $out == *"needs a window"* ]] ||
        fail "$command without a window: status $status, '$out'"
done
echo "PASS the simulation and check build and run without the window library"
