#!/usr/bin/env bash
# Every relative link and image of the README and the documents in docs/ leads to a file of the
# repository.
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
echo "PASS doc links ($checked links)"
