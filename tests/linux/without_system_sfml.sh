#!/usr/bin/env bash
# Runs a command as on a system without SFML: in a mount namespace of its own, SFML's headers and
# CMake package files are covered by empty folders, so that find_package(SFML) and #include
# <SFML/...> find nothing. The command runs as the caller (a user with sudo, or root).
# usage: tests/linux/without_system_sfml.sh COMMAND [ARGS...]
set -euo pipefail
hidden=()
for d in /usr/include/SFML /usr/local/include/SFML /usr/lib/cmake/SFML /usr/lib/*/cmake/SFML \
    /usr/local/lib/cmake/SFML /usr/local/lib/*/cmake/SFML; do
    [ -d "$d" ] && hidden+=("$d")
done
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
# Inside: cover each folder, check that nothing shows through, and become the caller again.
exec "${sudo[@]}" unshare --mount --propagation private -- /bin/bash -c '
    set -e
    uid=$1 gid=$2 count=$3
    shift 3
    for d in "${@:1:$count}"; do
        mount -t tmpfs -o ro,size=4k,mode=755 driftle-no-sfml "$d"
        [ -z "$(ls -A "$d")" ] || { echo "$d still shows SFML" >&2; exit 1; }
    done
    shift "$count"
    if [ "$uid" -eq 0 ]; then
        exec "$@"
    fi
    exec setpriv --reuid="$uid" --regid="$gid" --init-groups -- "$@"
' bash "$(id -u)" "$(id -g)" "${#hidden[@]}" "${hidden[@]}" "$@"
