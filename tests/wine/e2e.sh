#!/usr/bin/env bash
# The Windows build under Wine: unpacks the zip, checks what it holds (one Driftle/ folder, the
# assets byte for byte the Linux build's, an exe that imports nothing but Windows' own DLLs), then
# runs the Linux end-to-end tests on the unpacked driftle.exe, through a launcher that starts it
# with Wine, each on a virtual X server of its own. Tests that need Linux (strace, /proc, the
# installed package, the sanitizer) are not run here.
#
# usage: tests/wine/e2e.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR [TEST...]
# (TEST: the name of a script in tests/e2e; by default every one that applies)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
win=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
shift 2
tests=("$@")
[ ${#tests[@]} -gt 0 ] || tests=(key_list commands held_arrow quit assets screen closed_output)
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
zip=$(ls "$win"/driftle-*-win64.zip 2>/dev/null | head -n 1)
unpacked="$win/wine-test"
export WINEPREFIX="$win/wine"
export WINEDEBUG=-all

. "$here/../expect.sh"
. "$here/../game_folder.sh"

# Waits for Wine's own processes to end (SECONDS, 30 by default), and ends them if they do not.
end_wine_server() {
    timeout "${1:-30}" "$wineserver" -w || "$wineserver" -k
}

[ -f "$zip" ] || fail "no zip in $win: run scripts/windows first"
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$zip")
game="$unpacked/Driftle"

echo "-- The zip"
[ "$(ls "$unpacked")" = Driftle ] || fail "the zip holds more than one folder: $(ls "$unpacked")"
expect_game_folder "$game" "$linux" driftle.exe driftle-demo.exe README.txt LICENSE.txt \
    SFML-LICENSE.txt FreeType-LICENSE.txt DejaVu-LICENSE.txt "Time Trial.cmd"

# The README tells a player what the console would tell only a reader of it: start the game in its
# own folder (a shortcut's "Start in"), every key of the game's key list, and what the picture means.
readme=$(tr -d '\r' <"$game/README.txt")
for phrase in '"Start in" folder' 'cd Driftle' 'Escape' 'sleeping moon' 'glowing disc each spike stands on' \
    'also after a win'; do
    echo "$readme" | grep -qF "$phrase" || fail "README.txt does not say '$phrase'"
done
for key in $(sed -n 's/.*out << "\([A-Z]\) - .*/\1/p' "$here/../../src/window/scene.cpp"); do
    echo "$readme" | grep -qE "^  $key  " || fail "README.txt's keys lack $key"
done

# Windows' own DLLs, which every Windows has; anything else would have to ship beside the exe.
system_dlls=' advapi32.dll gdi32.dll kernel32.dll msvcrt.dll opengl32.dll user32.dll winmm.dll '
for exe in driftle.exe driftle-demo.exe; do
    imports=$(x86_64-w64-mingw32-objdump -p "$game/$exe" | awk '/DLL Name:/ {print tolower($3)}')
    [ -n "$imports" ] || fail "no imports read from $exe"
    for dll in $imports; do
        case "$system_dlls" in
            *" $dll "*) ;;
            *) fail "$exe needs $dll, which is not one of Windows' own DLLs" ;;
        esac
    done
    echo "$exe imports only Windows' own DLLs: $(echo $imports)"
done

echo "-- Wine"
# A new prefix is made without a display; its helper processes are then waited for, so that
# none of them is left to serve the first test's windows on no display.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    env -u DISPLAY "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
fi
# (A server left by an earlier, interrupted run is ended.)
end_wine_server 60

# The shipped winning flight, checked by the Windows build's own simulation: the same four lines
# as the Linux build's, so the MinGW-compiled arithmetic gives the same trajectory to the bit.
echo "-- driftle-demo check"
expected=$("$linux/driftle-demo" check "$game/demos/winning-flight.demo") ||
    fail "the Linux check of the winning flight failed"
got=$(cd "$game" && "$wine" driftle-demo.exe check 'demos\winning-flight.demo' </dev/null | tr -d '\r') ||
    fail "driftle-demo.exe check failed"
expect_same_check "$got" "$expected" driftle-demo.exe Linux
end_wine_server

launcher="$unpacked/driftle"
cat >"$launcher" <<LAUNCHER
#!/bin/sh
# Starts the unpacked driftle.exe with Wine, in the caller's working directory.
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all
exec $wine '$game/driftle.exe'
LAUNCHER
chmod +x "$launcher"

# Wine's own processes end with each test's X server gone; the next test starts afresh.
run_game_tests Wine "$launcher" "$game/pliki" "$linux" end_wine_server "${tests[@]}"

# The time trial, as a double-click starts it: Windows' command interpreter runs the .cmd file,
# which enters the game's folder and starts driftle-demo.exe's race.
trial="$unpacked/time-trial"
cmd_file="Z:$(tr / '\\' <<<"$game/Time Trial.cmd")"
cat >"$trial" <<LAUNCHER
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all
exec $wine cmd /c '$cmd_file'
LAUNCHER
chmod +x "$trial"
run_game_tests Wine "$trial" "$game/pliki" "$linux" end_wine_server trial_launcher
