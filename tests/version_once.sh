#!/usr/bin/env bash
# The version is written once, in CMakeLists.txt's project(): every other file that shows it (the
# changelog, the manuals, the metainfo, the archives' names) has it from there, and the documents
# say VERSION.
# usage: tests/version_once.sh SOURCE_DIR
set -u
. "$(dirname "$0")/expect.sh"
root=$1
version=$(sed -n 's/^project(driftle VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
others=$(cd "$root" && git grep --untracked -lIF -- "$version" -- . ':!CMakeLists.txt' ':!*.demo' 2>/dev/null)
[ -z "$others" ] || fail "the version $version is written again in: $others"
echo "PASS the version $version is written in CMakeLists.txt alone"
