#!/usr/bin/env bash
# Hostile demo files: play, bench and check each refuse them with one line on standard error,
# "driftle-demo: FILE:LINE: reason", and status 1, without a display and so without a window.
# A bad command line prints the usage with status 2. check needs no display either.
. "$(dirname "$0")/demo_lib.sh"
bad="$REPO/tests/demo/bad"

expect_refusal() {
    local file=$1 line=$2 reason=$3 command
    for command in check play bench; do
        run_demo "$command" "$file"
        expect_eq "$STATUS" 1 "exit status of $command $file"
        [ ! -s "$WORK/run.out" ] || fail "$command $file wrote to standard output"
        expect_eq "$(cat "$WORK/run.err")" "driftle-demo: $file:$line: $reason" "$command $file"
    done
}

expect_refusal "$bad/empty.demo" 1 "empty file"
expect_refusal "$bad/header.demo" 1 "not a Driftle demo: the first line must be 'driftle-demo 1'"
expect_refusal "$bad/version.demo" 1 "unsupported version '2' (this program reads version 1)"
expect_refusal "$bad/truncated.demo" 4 "truncated: the last line has no line feed"
expect_refusal "$bad/token.demo" 3 "unknown token 'jump'"
expect_refusal "$bad/bound.demo" 3 "more than 5184000 frames (24 hours)"
expect_refusal "$bad/long.demo" 2 "line longer than 4096 bytes"
expect_refusal "$bad/bytes.demo" 3 "unexpected byte 0x89 in column 1"
expect_refusal "$bad/crlf.demo" 1 \
    "Windows line end (CR LF) in column 15: a demo's lines end with a line feed alone"
expect_refusal "$bad/bom.demo" 1 \
    "a UTF-8 byte-order mark at the start: a demo is plain ASCII, without one"
expect_refusal "$bad/after-escape.demo" 3 \
    "an event after the one that ended the game (Escape or close) in its frame"

# Random bytes: refused, never a crash.
for n in 1 2 3 4 5; do
    head -c $((n * 997)) /dev/urandom >"$WORK/random$n.demo"
    run_demo check "$WORK/random$n.demo"
    expect_eq "$STATUS" 1 "exit status of check on random bytes"
    grep -Eq "^driftle-demo: $WORK/random$n.demo:[0-9]+: " "$WORK/run.err" ||
        fail "random bytes: $(cat "$WORK/run.err")"
done

# A file that is not there, and a folder. A plain name that is neither a file nor a shipped demo
# says which demos are shipped (here, none: the scratch folder has no demos/).
run_demo play "$WORK/missing.demo"
expect_eq "$STATUS" 1 "exit status of play on a missing file"
run_demo check missing
expect_eq "$(cat "$WORK/run.err")" "driftle-demo: missing: cannot be opened: No such file or directory" \
    "a plain name with no demos shipped"
run_demo check "$WORK"
expect_eq "$(cat "$WORK/run.err")" "driftle-demo: $WORK: is a folder, not a demo" "a folder"

# Bad command lines print the usage with status 2; so does --help, on standard output.
for args in "" "run x.demo" "check" "check a.demo b.demo" "play --force x.demo" "record -f x.demo" \
    "race a.demo b.demo" "best a.demo b.demo"; do
    # shellcheck disable=SC2086
    run_demo $args
    expect_eq "$STATUS" 2 "exit status of driftle-demo $args"
    grep -q "^usage: driftle-demo race \[FILE\]" "$WORK/run.err" ||
        fail "no usage for driftle-demo $args"
done
run_demo --help
expect_eq "$STATUS" 2 "exit status of --help"
grep -q "docs/demo-format.md" "$WORK/run.out" || fail "--help does not name the format's description"

# Without a display, every command that opens a window says so in one line, with status 1;
# check needs none.
for command in "play $REPO/demos/winning-flight.demo" "bench $REPO/demos/winning-flight.demo" \
    "record $WORK/new.demo" "race"; do
    # shellcheck disable=SC2086
    run_demo $command
    expect_eq "$STATUS" 1 "exit status of $command without a display"
    expect_eq "$(cat "$WORK/run.err")" \
        "driftle-demo: no display to open the window on (DISPLAY is not set)" \
        "$command without a display"
    STATUS=0
    # shellcheck disable=SC2086
    (cd "$WORK" && DISPLAY=:1987 timeout 20 "$GAME_BIN" $command >"$WORK/run.out" \
        2>"$WORK/run.err") || STATUS=$?
    expect_eq "$STATUS:$(cat "$WORK/run.err")" \
        "1:driftle-demo: cannot open the display ':1987'" "$command with an unreachable display"
done
[ ! -e "$WORK/new.demo" ] || fail "record without a display wrote a demo"

# check without a display: the shipped winning flight.
run_demo check "$REPO/demos/winning-flight.demo"
expect_eq "$STATUS" 0 "exit status of check"
expect_eq "$(head -n 3 "$WORK/run.out" | tr '\n' ' ')" "frames 1739 restarts 0 won 1739 " "check"
# The example of docs/demo-format.md is a demo.
sed -n '/^```$/,/^```$/p' "$REPO/docs/demo-format.md" | sed '1d;$d' >"$WORK/example.demo"
run_demo check "$WORK/example.demo"
expect_eq "$STATUS:$(head -n 1 "$WORK/run.out")" "0:frames 67" "check of the format's example"
echo "PASS demo bad files"
