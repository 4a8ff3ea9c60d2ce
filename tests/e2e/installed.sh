#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a fresh prefix, and the Debian package
# unpacked into a scratch root. Each installed `driftle` command starts the game from another
# folder: its window and key list appear, and Escape ends it with status 0.
. "$(dirname "$0")/lib.sh"
build=$(dirname "$ASSETS_DIR")
start_x

play_installed() {  # play_installed COMMAND WHAT
    GAME_BIN=$1
    mkdir -p "$WORK/elsewhere"
    start_game "$WORK/elsewhere"
    expect_eq "$(head -n 1 "$WORK/out")" "P - Pauza" "first line of the key list from $2"
    expect_eq "$(coordinates)" "0  -2100  150  600" "D from $2"
    keys Escape
    wait_exit
    expect_eq "$GAME_STATUS" 0 "exit status of $2"
    grep -q 'Failed to load' "$WORK/err" && fail "$2 did not find its assets"
    return 0
}

# cmake --install into a prefix of our own, started through a link to its command too.
cmake --install "$build" --prefix "$WORK/prefix" >/dev/null || fail "cmake --install failed"
for f in bin/driftle share/driftle/pliki/czcionka.ttf share/driftle/pliki/tlo1.png \
    share/driftle/pliki/tlo2.png share/driftle/pliki/claw.png share/driftle/pliki/bezczynny.png \
    share/applications/driftle.desktop share/icons/hicolor/128x128/apps/driftle.png; do
    [ -e "$WORK/prefix/$f" ] || fail "the install lacks $f"
done
play_installed "$WORK/prefix/bin/driftle" "the installed command"
mkdir -p "$WORK/links"
ln -s "$WORK/prefix/bin/driftle" "$WORK/links/driftle"
play_installed "$WORK/links/driftle" "a link to the installed command"

# The Debian package: its dependencies, its files, and the game it installs.
(cd "$build" && cpack -B "$WORK/package" >"$WORK/cpack.log" 2>&1) || fail "cpack failed"
deb=$(ls "$WORK"/package/driftle_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsfml-graphics2.5 libsfml-window2.5 libsfml-system2.5 fonts-dejavu-extra; do
    echo "$depends" | grep -q "$dep" || fail "the package does not depend on $dep"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/driftle ./usr/share/applications/driftle.desktop \
    ./usr/share/icons/hicolor/128x128/apps/driftle.png; do
    echo "$contents" | grep -q " $f" || fail "the package lacks $f"
done
echo "$contents" | grep -q 'pliki/czcionka.ttf -> /usr/share/fonts/' ||
    fail "the package's font is not a link to the font package"
dpkg-deb -x "$deb" "$WORK/root" || fail "the package does not unpack"
desktop-file-validate "$WORK/root/usr/share/applications/driftle.desktop" ||
    fail "the desktop entry is not valid"
play_installed "$WORK/root/usr/bin/driftle" "the packaged command"
echo "PASS installed (prefix, link and package $(basename "$deb"))"
