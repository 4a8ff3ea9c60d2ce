#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, then stops that server.
# usage: xvfb_run.sh COMMAND [ARGS...]
set -u
. "$(dirname "$0")/xvfb.sh"
scratch=$(mktemp -d)
if ! start_xvfb "$scratch"; then
    echo "xvfb_run.sh: the virtual X server did not start" >&2
    kill "$XVFB_PID" 2>/dev/null
    rm -rf "$scratch"
    exit 1
fi
"$@"
status=$?
kill "$XVFB_PID" 2>/dev/null
wait "$XVFB_PID" 2>/dev/null
rm -rf "$scratch"
exit $status
