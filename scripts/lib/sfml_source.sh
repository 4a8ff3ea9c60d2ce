# SFML 2.5.1's source for a build that compiles it (FetchContent): where SFML's repository cannot
# be reached, a local copy takes its place. DRIFTLE_SFML_SOURCE names an SFML 2.5.1 source folder
# or .tar.gz; by default ../shared/third_party/SFML-2.5.1.tar.gz beside the repository is used when
# it is there. An archive is unpacked once into the build folder, again only when it changes.
# usage: sfml_source_args ROOT BUILD_DIR   (sets SFML_ARGS to the cache setting that names it)
sfml_source_args() {
    local root=$1 build=$2 source sfml_dir default_copy stamp top
    SFML_ARGS=()
    source=${DRIFTLE_SFML_SOURCE:-}
    default_copy="$root/../shared/third_party/SFML-2.5.1.tar.gz"
    if [ -z "$source" ] && [ -f "$default_copy" ]; then
        source=$default_copy
    fi
    [ -n "$source" ] || return 0
    if [ -d "$source" ]; then
        sfml_dir=$(cd "$source" && pwd)
    elif [ -f "$source" ]; then
        sfml_dir="$build/sfml-src"
        source=$(cd "$(dirname "$source")" && pwd)/$(basename "$source")
        stamp="$source $(stat -c '%s %Y' "$source")"
        if [ ! -f "$build/sfml-src.stamp" ] || [ "$(cat "$build/sfml-src.stamp")" != "$stamp" ]; then
            echo "Unpacking $source"
            rm -rf "$sfml_dir" "$build/sfml-src.tmp"
            mkdir -p "$build/sfml-src.tmp"
            tar -xzf "$source" -C "$build/sfml-src.tmp"
            top=$(ls "$build/sfml-src.tmp")
            [ "$(echo "$top" | wc -l)" -eq 1 ] || { echo "$source: not one top folder" >&2; return 1; }
            mv "$build/sfml-src.tmp/$top" "$sfml_dir"
            rmdir "$build/sfml-src.tmp"
            echo "$stamp" >"$build/sfml-src.stamp"
        fi
    else
        echo "DRIFTLE_SFML_SOURCE: $source is neither a folder nor an archive" >&2
        return 1
    fi
    SFML_ARGS=(-DFETCHCONTENT_SOURCE_DIR_SFML="$sfml_dir")
}
