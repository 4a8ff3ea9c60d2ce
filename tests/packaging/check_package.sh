#!/usr/bin/env bash
# The Debian package as Debian would check it: lintian reports no error, no warning and no
# informational tag; of its pedantic and experimental tags one is expected, executable-in-usr-lib,
# which asks for /usr/libexec where Debian's games keep their architecture-dependent files in
# /usr/lib/games/<package> (internal binaries, as the FHS allows under /usr/lib). The copyright
# file is machine-readable, the changelog names the package's version, the AppStream metainfo and
# both desktop entries (the game's, the time trial's) validate, nothing points at a placeholder address, and both manuals render
# cleanly, the game's listing every key of its key list.
# usage: tests/packaging/check_package.sh PACKAGE_DIR SOURCE_DIR
set -u
. "$(dirname "$0")/../expect.sh"
package=$1
root=$2
deb=$(ls "$package"/driftle_*.deb) || fail "no package in $package"

lintian_out=$(lintian --display-info --pedantic --display-experimental \
    --fail-on error,warning,info "$deb" 2>&1) ||
    fail "lintian reports errors, warnings or informational tags:
$lintian_out"
echo "$lintian_out"
unexplained=$(echo "$lintian_out" | grep -E '^[A-Z]: ' |
    grep -vE '^X: driftle: executable-in-usr-lib \[usr/lib/games/driftle/[^/]+\]$')
[ -z "$unexplained" ] || fail "lintian reports a tag not explained above: $unexplained"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked" || fail "the package does not unpack"
/usr/bin/python3 "$root/tests/packaging/check_copyright.py" \
    "$unpacked/usr/share/doc/driftle/copyright" || fail "the copyright file"
changelog_version=$(zcat "$unpacked/usr/share/doc/driftle/changelog.gz" |
    dpkg-parsechangelog -l - -S Version)
expect_eq "$changelog_version" "$(dpkg-deb -f "$deb" Version)" "the changelog's version"

# AppStream: strict, and its launchable is the packaged desktop entry.
metainfo=$(ls "$unpacked"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net --pedantic --strict "$metainfo" || fail "the metainfo"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
expect_eq "$launchable" "$(basename "$metainfo" .metainfo.xml).desktop" "the metainfo's launchable"
[ -f "$unpacked/usr/share/applications/$launchable" ] || fail "no desktop entry $launchable"
# The game's entry and the time trial's, both valid, the trial's starting driftle-demo's race.
for entry in "$unpacked"/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "the desktop entry $(basename "$entry")"
done
trial="$unpacked/usr/share/applications/$(basename "$launchable" .desktop).TimeTrial.desktop"
[ -f "$trial" ] || fail "no desktop entry for the time trial"
expect_eq "$(sed -n 's/^Name=//p' "$trial")" "Driftle Time Trial" "the time trial's name"
expect_eq "$(sed -n 's/^Exec=//p' "$trial")" "driftle-demo race" "the time trial's command"
[ -x "$unpacked/usr/games/driftle-demo" ] || fail "no /usr/games/driftle-demo for the time trial"
# No placeholder address where a software centre or a packager would follow it.
placeholders=$(grep -rnE 'https?://([^/"<> ]*\.)?example\.(org|com|net)' \
    "$unpacked/usr/share/metainfo" "$unpacked/usr/share/applications" \
    "$unpacked/usr/share/doc/driftle/copyright")
[ -z "$placeholders" ] || fail "a placeholder URL in the package's metadata: $placeholders"

# Both manuals render without a warning; the game's lists every key of the game's key list (read
# from the game's source), the arrow keys and Escape.
for manual in driftle driftle-demo; do
    warnings=$(man --warnings -l "$unpacked/usr/share/man/man6/$manual.6.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual $manual(6) does not render cleanly: $warnings"
done
man_keys=$(zcat "$unpacked/usr/share/man/man6/driftle.6.gz" | grep -A1 '^\.TP' | sed -n 's/^\.B //p')
game_keys=$(sed -n 's/.*out << "\([A-Z]\) - .*/\1/p' "$root/src/window/scene.cpp")
[ -n "$game_keys" ] || fail "no key list found in src/window/scene.cpp"
for key in $game_keys "Arrow keys" Escape; do
    echo "$man_keys" | grep -qx "$key" || fail "the manual's KEYS lack $key"
done
echo "PASS package $(basename "$deb")"
