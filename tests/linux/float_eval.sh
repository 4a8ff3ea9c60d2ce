#!/usr/bin/env bash
# Float arithmetic on 32-bit x86: the build's check (cmake/float_eval.cmake) gives the game's
# arithmetic SSE there, compiled into SSE instructions and never the x87 unit's; a compiler that
# keeps the x87 unit stops the configure with the reason; the state header's assertion stops a
# 32-bit x87 compile that goes around the check; and a native x86-64 build gets no flag at all.
# Needs a compiler that builds for 32-bit x86 (g++ -m32: Debian's g++-multilib).
#
# usage: tests/linux/float_eval.sh SCRATCH_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project="$here/float_eval"
src="$here/../../src"
rm -rf "$1"
mkdir -p "$1"
scratch=$(cd "$1" && pwd)
failed=0

# Says what failed, and goes on to the other checks.
complain() {
    echo "FAIL: $*" >&2
    failed=1
}

configure() {  # configure NAME CMAKE_ARGS...
    local name=$1
    shift
    cmake -S "$project" -B "$scratch/$name" "$@" >"$scratch/$name.log" 2>&1
}

echo 'int main() { return 0; }' >"$scratch/probe.cpp"
g++ -m32 "$scratch/probe.cpp" -o "$scratch/probe" 2>/dev/null ||
    { echo "FAIL: g++ -m32 cannot build for 32-bit x86 here (install g++-multilib)" >&2; exit 1; }

# 32-bit x86: SSE arithmetic, in every arithmetic unit of the game.
if configure m32 -DCMAKE_CXX_FLAGS=-m32 && cmake --build "$scratch/m32" >>"$scratch/m32.log" 2>&1; then
    grep -q 'Compile options: .*-msse2;-mfpmath=sse' "$scratch/m32.log" ||
        complain "32-bit x86: the check added no SSE flags: $(grep 'Compile options' "$scratch/m32.log")"
    objects=$(find "$scratch/m32" -name '*.o')
    [ "$(echo "$objects" | wc -l)" -eq 3 ] || complain "32-bit x86: expected three objects, got: $objects"
    for object in $objects; do
        code=$(objdump -d --no-show-raw-insn "$object")
        case $(basename "$object") in
            motion.cpp.o | spikes.cpp.o)
                grep -qE '\s(sub|mul|add)ss\s' <<<"$code" ||
                    complain "32-bit x86: $(basename "$object") has no SSE float arithmetic" ;;
        esac
        # The x87 unit may still load a float returned by a call (the 32-bit calling convention),
        # but computes nothing.
        x87=$(grep -E '\sf(add|sub|subr|mul|div|divr|sqrt)p?\s' <<<"$code")
        [ -z "$x87" ] || complain "32-bit x86: $(basename "$object") computes on the x87 unit: $x87"
    done
    echo "32-bit x86: SSE arithmetic ($(echo $objects | wc -w) objects, no x87 arithmetic)"
else
    complain "32-bit x86: the guarded build failed: $(tail -n 5 "$scratch/m32.log")"
fi

# A compiler that keeps the x87 unit whatever it is asked (as one for a processor without SSE2).
cat >"$scratch/x87-g++" <<'EOF'
#!/bin/sh
exec g++ "$@" -m32 -mfpmath=387
EOF
chmod +x "$scratch/x87-g++"
if configure x87 -DCMAKE_CXX_COMPILER="$scratch/x87-g++"; then
    complain "x87 only: the configure went through"
else
    # (CMake wraps the message's lines.)
    tr -s ' \n' ' ' <"$scratch/x87.log" |
        grep -q 'evaluates float arithmetic with excess precision (FLT_EVAL_METHOD is not 0)' || complain "x87 only: the configure stopped without the reason: $(tail -n 5 "$scratch/x87.log")"
    echo "x87 only: the configure stops with the reason"
fi

# Around the check: the state header's assertion stops the compile of each arithmetic unit.
for unit in motion spikes; do
    if g++ -m32 -std=c++17 -fsyntax-only -I"$src" "$src/sim/$unit.cpp" 2>"$scratch/$unit.err"; then
        complain "32-bit x87: $unit.cpp compiled"
    elif ! grep -q 'float arithmetic must not use excess precision' "$scratch/$unit.err"; then
        complain "32-bit x87: $unit.cpp failed otherwise: $(head -n 3 "$scratch/$unit.err")"
    fi
done
[ "$failed" -ne 0 ] || echo "32-bit x87 without the check: the state header's assertion stops the compile"

# x86-64: nothing added.
if configure native; then
    grep -q 'Compile options: *$' "$scratch/native.log" ||
        complain "x86-64: the check added flags: $(grep 'Compile options' "$scratch/native.log")"
    echo "x86-64: no flag added"
else
    complain "x86-64: the configure failed: $(tail -n 5 "$scratch/native.log")"
fi

[ "$failed" -eq 0 ] && echo "PASS float evaluation"
exit "$failed"
