#!/usr/bin/env bash
# The portable Linux build: unpacks its archive, checks what it holds (one Driftle/ folder, the
# assets byte for byte the Debian build's), that its binaries need only the libraries every
# desktop has and no C library newer than 2.31, that driftle-demo check gives the Debian build's
# lines on the winning flight, then runs the unpacked game through a link to its driftle command,
# from folders elsewhere that hold no assets, through the Debian build's end-to-end tests, each on
# a virtual X server of its own.
#
# usage: tests/linux/e2e.sh PORTABLE_BUILD_DIR DEBIAN_BUILD_DIR [TEST...]
# (PORTABLE_BUILD_DIR: build-linux, where scripts/linux writes the archive; TEST: the name of a
# script in tests/e2e, by default the ones below)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
portable=$(cd "$1" && pwd)
debian=$(cd "$2" && pwd)
shift 2
tests=("$@")
[ ${#tests[@]} -gt 0 ] || tests=(key_list commands held_arrow quit screen)
# The newest C library whose symbols the binaries may ask for: Debian 11's, Ubuntu 20.04's.
newest_glibc=2.31

. "$here/../expect.sh"
. "$here/../game_folder.sh"

# Built as on a distribution without SFML (tests/linux/without_system_sfml.sh hid it): then the
# painter's native build took SFML from source too.
grep -qx 'SFML_DIR:PATH=SFML_DIR-NOTFOUND' "$portable/native/CMakeCache.txt" ||
    fail "the native build found the system's SFML, which was to be hidden"

archives=$(cd "$portable" && ls driftle-*-linux-x86_64.tar.gz 2>/dev/null) ||
    fail "no archive in $portable: run scripts/linux first"
[ "$(echo "$archives" | wc -l)" -eq 1 ] || fail "more than one archive in $portable: $archives"
unpacked="$portable/test"
rm -rf "$unpacked"
mkdir -p "$unpacked/archive"
tar -xzf "$portable/$archives" -C "$unpacked/archive"
game="$unpacked/archive/Driftle"

echo "-- The archive ($archives)"
[ "$(ls "$unpacked/archive")" = Driftle ] || fail "the archive holds more than one folder: $(ls "$unpacked/archive")"
for f in driftle driftle-demo time-trial bin/driftle bin/driftle-demo; do
    [ -x "$game/$f" ] || fail "Driftle/$f is missing or not executable"
done
expect_game_folder "$game" "$debian" README.txt LICENSE.txt SFML-LICENSE.txt DejaVu-LICENSE.txt

echo "-- Libraries"
# What a binary may ask for: the C library, X11 and its extensions, OpenGL, udev and FreeType.
# ldd must find each of them and what they bring themselves (xcb, libpng, ...), none of which may be
# SFML or the C++ runtime.
system_libs='libc.so.6 libm.so.6 libpthread.so.0 libdl.so.2 librt.so.1 ld-linux-x86-64.so.2
    libX11.so.6 libXrandr.so.2 libXext.so.6 libXrender.so.1 libGL.so.1 libudev.so.1
    libfreetype.so.6'
for binary in driftle driftle-demo; do
    needed=$(objdump -p "$game/bin/$binary" | awk '$1 == "NEEDED" { print $2 }')
    [ -n "$needed" ] || fail "no libraries read from bin/$binary"
    for lib in $needed; do
        [[ " $(echo $system_libs) " == *" $lib "* ]] ||
            fail "bin/$binary needs $lib, which is not one of the libraries every desktop has"
    done
    listed=$(ldd "$game/bin/$binary") || fail "ldd failed on bin/$binary"
    ! grep -q 'not found' <<<"$listed" || fail "bin/$binary: a library is missing: $listed"
    ! grep -qE 'sfml|libstdc\+\+|libgcc_s' <<<"$listed" ||
        fail "bin/$binary loads SFML or the C++ runtime: $listed"
    echo "bin/$binary needs $(echo $needed); ldd finds them and $(($(wc -l <<<"$listed") - $(wc -w <<<"$needed") - 1)) more that they bring"
done

echo "-- C library versions"
for binary in driftle driftle-demo; do
    versions=$(objdump -T "$game/bin/$binary" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV)
    [ -n "$versions" ] || fail "no C library symbol versions read from bin/$binary"
    newest=$(tail -n 1 <<<"$versions")
    if [ "$(printf '%s\n%s\n' "$newest" "$newest_glibc" | sort -V | tail -n 1)" != "$newest_glibc" ]; then
        fail "bin/$binary needs GLIBC_$newest, newer than $newest_glibc: $(objdump -T "$game/bin/$binary" | grep "GLIBC_$newest")"
    fi
    echo "bin/$binary needs at most GLIBC_$newest"
done

# The links and folders a player might start from: a link to each command in a folder of its own,
# and working folders elsewhere without pliki/.
links="$unpacked/links"
mkdir -p "$links" "$unpacked/elsewhere"
ln -s "$game/driftle" "$links/driftle"
ln -s "$game/driftle-demo" "$links/driftle-demo"
ln -s "$game/time-trial" "$links/time-trial"

echo "-- driftle-demo check"
# Through the link, from a folder elsewhere, with the demo named relative to that folder: the
# same four lines as the Debian build's.
cp "$game/demos/winning-flight.demo" "$unpacked/elsewhere/flight.demo"
expected=$("$debian/driftle-demo" check "$game/demos/winning-flight.demo") ||
    fail "the Debian build's check of the winning flight failed"
got=$(cd "$unpacked/elsewhere" && "$links/driftle-demo" check flight.demo) ||
    fail "driftle-demo check failed"
expect_same_check "$got" "$expected" driftle-demo Debian

# The end-to-end tests start the game in a folder of their own holding a copy of ASSETS_DIR as
# pliki/: an empty one, so that the game has its font and images only if its command finds them.
mkdir -p "$unpacked/no-assets"
run_game_tests "Portable Linux build" "$links/driftle" "$unpacked/no-assets" "$debian" : \
    "${tests[@]}"
# The time trial, through a link to its launcher.
run_game_tests "Portable Linux build" "$links/time-trial" "$unpacked/no-assets" "$debian" : \
    trial_launcher
