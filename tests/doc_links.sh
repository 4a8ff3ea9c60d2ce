#!/usr/bin/env bash
# Every relative link and image of the README and the documents in docs/ leads to a file of the
# repository, and every path of the repository they name in backticks (`src/sim/tick.h`,
# `tests/e2e/`, `docs/flight.webp`) is there. Paths of a build (build*/) are not checked.
# usage: tests/doc_links.sh SOURCE_DIR
set -u
. "$(dirname "$0")/expect.sh"
root=$1
checked=0
for page in "$root"/README.md "$root"/docs/*.md; do
    folder=$(dirname "$page")
    while read -r target; do
        target=${target%%#*}
        [ -n "$target" ] || continue
        [ -e "$folder/$target" ] || fail "${page#"$root"/} links to $target, which is not there"
        checked=$((checked + 1))
    done < <(grep -oE '\]\([^)]+\)|src="[^"]+"' "$page" | sed -E 's/^\]\(//; s/\)$//; s/^src="//; s/"$//' |
        grep -vE '^[a-z]+:')
done
paths=0
for page in "$root"/README.md "$root"/docs/*.md; do
    while read -r path; do
        # A name with a wildcard stands for the files it matches.
        matches=$(cd "$root" && compgen -G "$path" | head -n 1)
        [ -n "$matches" ] || fail "${page#"$root"/} names $path, which is not there"
        paths=$((paths + 1))
    done < <(grep -oE '`(src|support|tests|tools|docs|scripts|bench|fuzz|cmake|packaging|demos)/[^` ]*`' "$page" |
        tr -d '`' | sed -E 's/[.,:;]$//')
done
echo "PASS doc links ($checked links, $paths paths)"
