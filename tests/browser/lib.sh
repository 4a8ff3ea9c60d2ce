# What the board's test scripts share: the browser's driver installed, free ports, a service
# waited for.

# playwright-core as package.json pins it, into FOLDER/node_modules; no lock file is written.
# Nothing is fetched when that version is there already.
install_driver() {
    local folder=$1 manifest=$2
    local wanted
    wanted=$(node -e 'console.log(require(process.argv[1]).dependencies["playwright-core"])' \
        "$manifest")
    local have=
    if [ -f "$folder/node_modules/playwright-core/package.json" ]; then
        have=$(node -e 'console.log(require(process.argv[1]).version)' \
            "$folder/node_modules/playwright-core/package.json")
    fi
    if [ "$have" != "$wanted" ]; then
        mkdir -p "$folder"
        cp "$manifest" "$folder/package.json"
        (cd "$folder" && npm install --no-package-lock --no-audit --no-fund --loglevel=error) >&2
    fi
}

# A TCP port that nothing listens on now, from the system's own choice.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits until URL/healthz answers 200, at most 20 s; else shows LOG and fails.
wait_healthy() {
    local url=$1 log=$2 i
    for i in $(seq 200); do
        if curl -fsS -o /dev/null --max-time 1 "$url/healthz" 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    echo "FAIL: $url never answered /healthz" >&2
    cat "$log" >&2
    return 1
}
