#!/usr/bin/env bash
# The Debian mirror that scripts/linux hands to debootstrap, read from apt's sources: a table of
# machines' /etc (os-release and apt's files) and the mirror each must give.
# usage: tests/linux/debian_mirror.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/debian_mirror.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DRIFTLE_DEBIAN_MIRROR
failed=0
cases=0

# A machine: its os-release says bookworm; each FILE=TEXT argument becomes etc/apt/FILE.
machine() {
    local etc="$scratch/case$cases/etc" arg
    mkdir -p "$etc/apt/sources.list.d"
    echo 'VERSION_CODENAME=bookworm' >"$etc/os-release"
    for arg in "$@"; do
        printf '%s\n' "${arg#*=}" >"$etc/apt/${arg%%=*}"
    done
    echo "$etc"
}

expect() {  # expect NAME MIRROR FILE=TEXT...
    local name=$1 want=$2 etc got
    shift 2
    cases=$((cases + 1))
    etc=$(machine "$@")
    got=$(debian_mirror "$etc")
    if [ "$got" != "$want" ]; then
        echo "FAIL: $name: expected '$want', got '$got'" >&2
        failed=1
    fi
}

expect "deb822: the release's suite, not the security one" http://mirror.example/debian \
    'sources.list.d/debian.sources=Types: deb
# a comment
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'

expect "deb822: a disabled stanza and a source-only one are skipped" https://second.example/debian \
    'sources.list.d/debian.sources=Types: deb
URIs: http://first.example/debian
Suites: bookworm
Enabled: no

Types: deb-src
URIs: http://source.example/debian
Suites: bookworm

Types: deb deb-src
URIs: cdrom:[Debian]/ https://second.example/debian
Suites: bookworm'

expect "deb822: a field that goes on in an indented line" http://mirror.example/debian \
    'sources.list.d/debian.sources=Types: deb
URIs:
 http://mirror.example/debian
Suites: bookworm'

expect "one-line: options in brackets, deb-src and comments" https://mirror.example/debian \
    'sources.list=# deb http://commented.example/debian bookworm main
deb http://security.example/debian-security bookworm-security main
deb-src http://source.example/debian bookworm main
  deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] https://mirror.example/debian bookworm main'

expect "other suites only, and files apt does not read" "" \
    'sources.list.d/node.sources=Types: deb
URIs: https://node.example/node_20.x
Suites: nodistro' \
    'sources.list.d/old.list.disabled=deb http://disabled.example/debian bookworm main'

expect "sources.list before sources.list.d" http://list.example/debian \
    'sources.list=deb http://list.example/debian bookworm main' \
    'sources.list.d/debian.sources=Types: deb
URIs: http://deb822.example/debian
Suites: bookworm'

# The variable of the environment wins over apt's sources.
cases=$((cases + 1))
etc=$(machine 'sources.list=deb http://list.example/debian bookworm main')
got=$(DRIFTLE_DEBIAN_MIRROR=http://given.example/debian debian_mirror "$etc")
if [ "$got" != http://given.example/debian ]; then
    echo "FAIL: DRIFTLE_DEBIAN_MIRROR: got '$got'" >&2
    failed=1
fi

[ "$failed" -eq 0 ] && echo "PASS Debian mirror ($cases machines)"
exit "$failed"
