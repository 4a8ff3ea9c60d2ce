# Installs the Debian packages that are missing, and nothing else. Everything comes from Debian's
# archive through apt.
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# What building and running the game needs (FreeType: the painter sets the level's key legend),
# and packing it as a Debian package with cpack (dpkg-dev: dpkg-shlibdeps); OpenAL's headers: the
# trial's sound asks whether an audio device opened; the records service and client: HTTP (with
# OpenSSL), JSON, SQLite, PostgreSQL's client, and pkg-config for the first.
GAME_PACKAGES=(g++ cmake make libsfml-dev libopenal-dev libx11-dev libfreetype-dev fonts-dejavu-extra
    dpkg-dev libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpq-dev libssl-dev pkgconf)

# What the tests need beyond the game's packages: GoogleTest and Google Benchmark, a virtual X
# server and what drives and reads it, the tracer, the format and analysis tools, Clang with
# libFuzzer's runtime, a compiler for 32-bit x86 (the float guard's test), umockdev (a fake
# gamepad), PostgreSQL (a server the records tests start), curl and wrk (the records service's
# tests and benchmark).
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libgl-dev xvfb xdotool x11-utils strace clang-format
    clang-tidy clang libclang-rt-14-dev g++-multilib umockdev postgresql wrk curl)

# The records board's tests: the browser (driven by playwright-core from npm with the machine's
# node), the database's shell, curl, and nginx in front of several instances.
TEST_PACKAGES+=(chromium sqlite3 curl nginx)

# What building the Debian package (cpack: dpkg-shlibdeps) and checking it needs.
PACKAGING_PACKAGES=(dpkg-dev lintian appstream desktop-file-utils man-db python3-debian)

# What building SFML from source needs on Linux (the X11, Xrandr, udev, FreeType and OpenGL
# development files), where the system has no SFML or a build links it in (scripts/linux).
SFML_SOURCE_PACKAGES=(libx11-dev libxrandr-dev libudev-dev libfreetype-dev libgl-dev)
