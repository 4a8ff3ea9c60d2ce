#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a fresh prefix, and the Debian package
# of the build unpacked into a scratch root, both in Debian's layout for games. Each installed `driftle`
# command starts the game from another folder: its window and key list appear, and Escape ends it
# with status 0.
. "$(dirname "$0")/lib.sh"
build=$(dirname "$ASSETS_DIR")
start_x

play_installed() {  # play_installed COMMAND WHAT
    GAME_BIN=$1
    mkdir -p "$WORK/elsewhere"
    start_game "$WORK/elsewhere"
    expect_eq "$(head -n 1 "$WORK/out")" "P - Pauza" "first line of the key list from $2"
    expect_eq "$(coordinates)" "0  -2100  150  600" "D from $2"
    quit_with_escape "$2"
    grep -q 'Failed to load' "$WORK/err" && fail "$2 did not find its assets"
    return 0
}

# cmake --install into a prefix of our own, in Debian's layout for games, started through a link
# to its command too.
cmake --install "$build" --prefix "$WORK/prefix" >/dev/null || fail "cmake --install failed"
for f in games/driftle lib/games/driftle/driftle share/games/driftle/pliki/czcionka.ttf \
    share/games/driftle/pliki/tlo1.png share/games/driftle/pliki/tlo2.png \
    share/games/driftle/pliki/claw.png share/games/driftle/pliki/bezczynny.png \
    share/applications/org.driftle.driftle.desktop share/metainfo/org.driftle.driftle.metainfo.xml \
    share/icons/hicolor/128x128/apps/driftle.png share/man/man6/driftle.6.gz \
    share/doc/driftle/copyright share/doc/driftle/changelog.gz; do
    [ -e "$WORK/prefix/$f" ] || fail "the install lacks $f"
done
play_installed "$WORK/prefix/games/driftle" "the installed command"
mkdir -p "$WORK/links"
ln -s "$WORK/prefix/games/driftle" "$WORK/links/driftle"
play_installed "$WORK/links/driftle" "a link to the installed command"

# The Debian package (built by the package_build test): its dependencies, its files, and the
# game it installs.
deb=$(ls "$build"/package/driftle_*.deb) || fail "no package: the package_build test makes it"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsfml-graphics2.5 libsfml-window2.5 libsfml-system2.5 libc6 fonts-dejavu-extra; do
    echo "$depends" | grep -q "$dep" || fail "the package does not depend on $dep"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/games/driftle ./usr/lib/games/driftle/driftle \
    ./usr/share/games/driftle/pliki/tlo1.png ./usr/share/applications/org.driftle.driftle.desktop \
    ./usr/share/metainfo/org.driftle.driftle.metainfo.xml ./usr/share/man/man6/driftle.6.gz \
    ./usr/share/doc/driftle/copyright ./usr/share/doc/driftle/changelog.gz \
    ./usr/share/icons/hicolor/128x128/apps/driftle.png \
    ./usr/share/games/driftle/demos/winning-flight.demo; do
    echo "$contents" | grep -q " $f\$" || fail "the package lacks $f"
done
dpkg-deb -x "$deb" "$WORK/root" || fail "the package does not unpack"
# The font is a relative link to the font package's own file: with that package "installed" in
# the scratch root, the link resolves inside the root.
font=$(dpkg-query -L fonts-dejavu-extra | grep '/DejaVuSansCondensed-Bold\.ttf$') ||
    fail "fonts-dejavu-extra has no DejaVuSansCondensed-Bold.ttf"
link=$(readlink "$WORK/root/usr/share/games/driftle/pliki/czcionka.ttf") ||
    fail "the package's font is not a link"
case $link in /*) fail "the package's font link is absolute: $link" ;; esac
mkdir -p "$WORK/root$(dirname "$font")"
cp "$font" "$WORK/root$font"
expect_eq "$(readlink -f "$WORK/root/usr/share/games/driftle/pliki/czcionka.ttf")" \
    "$WORK/root$font" "where the package's font link leads"
play_installed "$WORK/root/usr/games/driftle" "the packaged command"

# The manual's examples of driftle-demo work as written for a package user, from any folder:
# check prints what the manual shows, and play opens the game's window (Escape ends it early).
manual=$(zcat "$WORK/root/usr/share/man/man6/driftle-demo.6.gz")
example=$(echo "$manual" | sed -n 's/^\.B \$ \(driftle-demo check .*\)/\1/p')
[ -n "$example" ] || fail "the manual shows no check example"
shown=$(echo "$manual" | sed -n '/^\.B \$ driftle-demo check/,/^\.fi/p' | sed '1d;$d' | sed 's/\\-/-/g')
demo_command="$WORK/root/usr/games/${example%% *}"
# shellcheck disable=SC2086
(cd "$WORK/elsewhere" && "$demo_command" ${example#* } >"$WORK/example.out") ||
    fail "the manual's example '$example' failed"
expect_eq "$(cat "$WORK/example.out")" "$shown" "the manual's example '$example'"
example=$(echo "$manual" | sed -n 's/^\.B \(driftle-demo play .*\)/\1/p')
[ -n "$example" ] || fail "the manual shows no play example"
GAME_BIN=$demo_command
read -r -a GAME_ARGS <<<"${example#* }"
start_game "$WORK/elsewhere"
GAME_ARGS=()
quit_with_escape "the manual's example '$example'"
echo "PASS installed (prefix, link and package $(basename "$deb"))"
