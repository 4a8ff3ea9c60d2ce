# The checks every test script shares. `fail` says what went wrong and ends the script with status
# 1, after the script's own report_failure (when it defines one, e.g. the game's output).
fail() {
    echo "FAIL: $*" >&2
    if declare -F report_failure >/dev/null; then
        report_failure >&2
    fi
    exit 1
}

expect_eq() {  # expect_eq GOT WANTED WHAT
    [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"
}
