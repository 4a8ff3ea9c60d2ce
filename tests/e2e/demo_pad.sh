#!/usr/bin/env bash
# A gamepad in driftle-demo record: a pad made with umockdev (a joystick device /dev/input/js0 and
# a script of its events) pushes its first axis right for a second, then presses its Start
# button, while the keyboard holds Up for a moment. The demo holds Right in the frames the pad
# held it, with a press of Right where it went down, holds Up with it while the keyboard does, and
# has the P that Start stands for. The game itself, under the same pad, does not move.
. "$(dirname "$0")/demo_lib.sh"
command -v umockdev-run >/dev/null || fail "umockdev-run is not installed"
folder=$(game_folder_with_assets)
start_x

# The device: a joystick node, as udev describes one.
cat >"$WORK/js0.umockdev" <<'DEVICE'
P: /devices/virtual/input/input9/js0
N: input/js0
E: DEVNAME=/dev/input/js0
E: SUBSYSTEM=input
E: ID_INPUT=1
E: ID_INPUT_JOYSTICK=1
E: MAJOR=13
E: MINOR=0
A: dev=13:0
DEVICE
# Its events, each a js_event (time, value, type, number) read after the milliseconds given:
# axis 0 to its right end 2 s after the device opens, back to the middle a second later; half a
# second later button 7 (Start) down, and up 0.6 s later. (A pad's button is read once a frame,
# as its state: a press and a release both waiting at one read are no press at all, so the press
# is held longer than a loaded machine's slowest frame: a quarter of a second was once too short
# with the suite's other windows running beside it.)
python3 - "$WORK/js0.script" <<'SCRIPT'
import struct, sys
def event(value, kind, number):
    data = b''
    for byte in struct.pack('<IhBB', 0, value, kind, number):
        data += b'^' + bytes([byte + 64]) if byte <= 32 else b'^`' if byte == 94 else bytes([byte])
    return data
AXIS, BUTTON = 2, 1
lines = [(2000, event(32767, AXIS, 0)), (1000, event(0, AXIS, 0)),
         (500, event(1, BUTTON, 7)), (600, event(0, BUTTON, 7))]
with open(sys.argv[1], 'wb') as out:
    for wait, data in lines:
        out.write(b'r %d ' % wait + data + b'\n')
SCRIPT

GAME_ARGS=(record pad.demo)
launch_game "$folder" "$WORK/out" umockdev-run -d "$WORK/js0.umockdev" \
    -s "/dev/input/js0=$WORK/js0.script" --
GAME_ARGS=()
wait_for_lines 7
focus_game
# Up from the keyboard over the pad's second, give or take half a second of the device's opening;
# Escape well after the pad's last event (4.1 s after the device opens), which may open late.
sleep 1.7
hold Up 1
sleep 3.5
quit_with_escape "record with a pad"
demo="$folder/pad.demo"
[ -s "$demo" ] || fail "no demo written"

# The demo frame by frame: its arrows, and its events.
frames=$(awk 'NR > 1 && $1 != "end" {
    n = 1; events = ""
    for (i = 2; i <= NF; i++) { if ($i ~ /^\*/) n = substr($i, 2) + 0; else events = events " " $i }
    for (j = 0; j < n; j++) { print $1 "|" (j == 0 ? events : "") }
}' "$demo")
# The longest stretch of frames holding Right, and how it begins.
read -r longest first both < <(echo "$frames" | awk -F'|' '
    $1 ~ /R/ { run++; if (run == 1) start = $2; if ($1 ~ /U/) up++
               if (run > best) { best = run; first = start; withup = up } next }
    { run = 0; up = 0 }
    END { print best + 0, (first ~ /k72/ ? "pressed" : "not-pressed"), withup + 0 }')
[ "$longest" -ge 30 ] || fail "the pad held Right for $longest frames"
[ "$longest" -le 90 ] || fail "Right held for $longest frames, longer than the pad held it"
expect_eq "$first" pressed "a press of Right where the pad put it down"
[ "$both" -ge 5 ] || fail "Up from the keyboard held with the pad's Right in $both frames"
grep -q ' k15' "$demo" || fail "no P (the Start button's key) in the demo"
run_demo check "$demo"
expect_eq "$STATUS" 0 "check on the pad's demo"

# The game itself reads no pad: under the same pad, its bubble stays on the start pad and P does
# not pause it (D shows the start, and the clock's count goes on).
GAME_BIN=$(dirname "$GAME_BIN")/driftle
launch_game "$folder" "$WORK/out" umockdev-run -d "$WORK/js0.umockdev" \
    -s "/dev/input/js0=$WORK/js0.script" --
wait_for_lines 7
focus_game
sleep 4
expect_eq "$(coordinates)" "0  -2100  150  600" "the game's bubble under the pad"
quit_with_escape "the game under a pad"
echo "PASS demo pad (Right held $longest frames, $both of them with Up; Start pressed P; the game reads no pad)"
