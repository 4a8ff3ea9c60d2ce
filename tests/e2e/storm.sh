#!/usr/bin/env bash
# A storm of random input for about 20 seconds: every command key but Escape, the arrows, keys
# without a command, mouse moves and clicks. The game stays up, its resident memory grows by less
# than 5 MB from the first seconds of the storm to the last, and Escape then ends it with 0.
. "$(dirname "$0")/lib.sh"
start_x
start_game "$(game_folder_with_assets)"

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status"; }
alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game died during the storm"; }

keys_pool=(p r d s l v Left Right Up Down a q x space Return Tab BackSpace 1 F1 shift ctrl+p)
RANDOM=4242
actions=0
start=$SECONDS
rss_early=
while [ $((SECONDS - start)) -lt 20 ]; do
    batch=()
    for _ in $(seq 1 40); do
        case $((RANDOM % 6)) in
            0) batch+=(mousemove --window "$GAME_WIN" $((RANDOM % 600)) $((RANDOM % 650))) ;;
            1)
                button=$((RANDOM % 3 + 1))
                batch+=(mousedown "$button" mouseup "$button")
                ;;
            2) batch+=(keydown --delay 1 "${keys_pool[$((RANDOM % 4 + 6))]}") ;;
            *) batch+=(key --delay 1 "${keys_pool[$((RANDOM % ${#keys_pool[@]}))]}") ;;
        esac
        actions=$((actions + 1))
    done
    batch+=(keyup Left keyup Right keyup Up keyup Down)
    xdotool "${batch[@]}" 2>/dev/null
    alive
    if [ -z "$rss_early" ] && [ $((SECONDS - start)) -ge 3 ]; then
        rss_early=$(rss_kb)
    fi
done
rss_late=$(rss_kb)
alive
growth=$((rss_late - rss_early))
[ "$actions" -ge 2000 ] || fail "only $actions inputs in the storm"
[ "$growth" -lt 5120 ] || fail "resident memory grew by $growth kB during the storm"

quit_with_escape
echo "PASS storm ($actions inputs; resident memory ${rss_early} kB -> ${rss_late} kB)"
