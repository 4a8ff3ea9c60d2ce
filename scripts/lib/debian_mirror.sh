# Finds the Debian mirror that this machine's apt uses, for debootstrap: DRIFTLE_DEBIAN_MIRROR
# when it is set, else the first http(s) or file URI of apt's sources that serves this release's
# own suite (bookworm, say; its -security and -updates suites live elsewhere), read from
# sources.list and sources.list.d/ (*.list in one-line style, *.sources in deb822 style). Prints
# nothing when there is none.
# usage: debian_mirror [ETC_DIR]   (the folder holding os-release and apt/; /etc by default)
debian_mirror() {
    if [ -n "${DRIFTLE_DEBIAN_MIRROR:-}" ]; then
        echo "$DRIFTLE_DEBIAN_MIRROR"
        return 0
    fi
    local etc=${1:-/etc} codename files=() f
    codename=$(. "$etc/os-release" && echo "${VERSION_CODENAME:-}")
    [ -f "$etc/apt/sources.list" ] && files+=("$etc/apt/sources.list")
    for f in "$etc"/apt/sources.list.d/*.list "$etc"/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && files+=("$f")
    done
    [ -n "$codename" ] && [ ${#files[@]} -gt 0 ] || return 0
    awk -v codename="$codename" '
        function usable(uri) { return uri ~ /^(https?|file):/ }
        function has(list, word,    n, i, w) {
            n = split(list, w, /[ \t]+/)
            for (i = 1; i <= n; i++) if (w[i] == word) return 1
            return 0
        }
        function found(uri) { print uri; done = 1; exit }
        # The end of a deb822 stanza: its first usable URI, if it serves the suite.
        function stanza(    n, i, u) {
            if (!done && has(types, "deb") && has(suites, codename) && tolower(enabled) != "no") {
                n = split(uris, u, /[ \t]+/)
                for (i = 1; i <= n; i++) if (usable(u[i])) found(u[i])
            }
            types = uris = suites = enabled = field = ""
        }
        FNR == 1 && deb822 { stanza() }
        FNR == 1 { deb822 = FILENAME ~ /\.sources$/ }
        /^[ \t]*#/ { next }
        # One-line style: deb [options] URI SUITE COMPONENT...
        !deb822 {
            line = $0
            gsub(/\[[^]]*\]/, " ", line)
            n = split(line, w, /[ \t]+/)
            j = (w[1] == "") ? 2 : 1
            if (w[j] == "deb" && usable(w[j + 1]) && w[j + 2] == codename) found(w[j + 1])
            next
        }
        # deb822 style: fields in stanzas separated by empty lines; an indented line goes on with
        # the field before it.
        /^[ \t]*$/ { stanza(); next }
        /^[ \t]/ { value = $0; sub(/^[ \t]+/, "", value) }
        /^[^ \t]/ {
            field = tolower($0)
            sub(/:.*/, "", field)
            value = $0
            sub(/^[^:]*:[ \t]*/, "", value)
        }
        field == "types" { types = types " " value }
        field == "uris" { uris = uris " " value }
        field == "suites" { suites = suites " " value }
        field == "enabled" { enabled = value }
        END { if (deb822 && !done) stanza() }
    ' "${files[@]}"
}
