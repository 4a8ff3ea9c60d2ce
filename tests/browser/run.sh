#!/usr/bin/env bash
# The board in a real browser (tests/browser/board.test.mjs): starts driftle-records on SQLite in
# a temporary folder, writes a hostile name straight into its database, installs playwright-core
# (the version pinned in package.json, no lock file) into the build folder and runs the cases with
# the system's chromium.
# usage: tests/browser/run.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
here="$source/tests/browser"
. "$here/lib.sh"

work=$(mktemp -d)
service=
cleanup() {
    [ -z "$service" ] || kill "$service" 2>/dev/null || true
    [ -z "$service" ] || wait "$service" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

install_driver "$build/browser" "$here/package.json"

port=$(free_port)
(cd "$work" && exec "$build/driftle-records" --listen "127.0.0.1:$port") 2>"$work/service.log" &
service=$!
wait_healthy "http://127.0.0.1:$port" "$work/service.log"

# A name no client could send, written as an attacker with the database's access would.
hostile='<script>alert("x")</script><img src=x onerror=alert(1)>'
sqlite3 "$work/records.sqlite" <<EOF
PRAGMA busy_timeout = 5000;
BEGIN IMMEDIATE;
INSERT INTO players (name, key_hash, claimed_at) VALUES ('$hostile', 'none', 0);
INSERT INTO runs (identity, player, frames, submitted_at, demo, demo_version, game_version)
  VALUES ('hostile', '$hostile', 1569, 1765000000000,
          CAST(readfile('$source/demos/guided.demo') AS TEXT), 1, 'test');
INSERT INTO bests (player, run_id, frames, submitted_at)
  SELECT player, id, frames, submitted_at FROM runs WHERE identity = 'hostile';
COMMIT;
EOF

# An ES module finds its packages from its own folder: the cases run beside node_modules.
cp "$here/board.test.mjs" "$build/browser/"
BOARD_URL="http://127.0.0.1:$port" DRIFTLE_DEMO="$build/driftle-demo" \
    DEMO_FILE="$source/demos/fastest.demo" HOSTILE_NAME="$hostile" WORK_DIR="$work" \
    node --test-reporter=spec "$build/browser/board.test.mjs" || {
    echo "the service's log:" >&2
    tail -n 40 "$work/service.log" >&2
    exit 1
}
