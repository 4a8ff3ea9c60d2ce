# Helpers of the end-to-end tests of driftle-demo, on top of lib.sh's: GAME_BIN is driftle-demo.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The trial plays its sounds to OpenAL Soft's null output, a device on any machine: without one it
# would add its warning line to what the tests read (tests/screen/trial_sound.sh hears them).
export ALSOFT_DRIVERS=null

# Starts `driftle-demo ARGS...` in FOLDER with its standard output going to OUT and waits for its
# window and its key list.
launch_demo() {
    local folder=$1 out=$2
    shift 2
    GAME_ARGS=("$@")
    launch_game "$folder" "$out"
    GAME_ARGS=()
}

# Runs `driftle-demo ARGS...` in the scratch folder without a window, setting STATUS; its output
# goes to $WORK/run.out and $WORK/run.err.
run_demo() {
    STATUS=0
    (cd "$WORK" && env -u DISPLAY timeout 20 "$GAME_BIN" "$@" >"$WORK/run.out" \
        2>"$WORK/run.err") || STATUS=$?
}

# The first FRAMES frames of the demo DEMO, as a demo of their own, on standard output.
demo_prefix() {  # demo_prefix DEMO FRAMES
    awk -v K="$2" 'NR == 1 { print; next }
        $1 == "end" { next }
        { n = 1; line = $0
          if ($NF ~ /^\*/) { n = substr($NF, 2) + 0; sub(/ *\*[0-9]+$/, "", line) }
          if (total + n >= K) { c = K - total; print line (c > 1 ? " *" c : ""); print "end " K; exit }
          total += n; print }' "$1"
}

# A time in frames as the trial writes it: seconds to the hundredth.
seconds() {
    awk -v frames="$1" 'BEGIN { printf "%.2f", frames / 60 }'
}
