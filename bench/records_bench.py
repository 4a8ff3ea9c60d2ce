#!/usr/bin/env python3
"""The records service's benchmark, for SQLite and for a PostgreSQL 15 it starts itself:
verified submissions a second (distinct runs: the fastest demo after different numbers of idle
frames, each replayed in a process of its own), and the latency of GET /api/runs?limit=50 with
100,000 runs stored (written straight into the database), measured by wrk.
Targets: at least 200 verified submissions a second; a p99 of at most 20 ms.

usage: bench/records_bench.py BUILD_DIR [SUBMISSIONS]"""
import concurrent.futures
import http.client
import os
import re
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

PG_BIN = "/usr/lib/postgresql/15/bin"
RUNS = 100000
PLAYERS = 10000


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_service(program, folder, database):
    port = free_port()
    log = open(os.path.join(folder, "service.log"), "ab")
    process = subprocess.Popen([program, "--listen", "127.0.0.1:%d" % port, "--database", database,
                                "--rate", "100000000"], cwd=folder, stdout=log, stderr=log)
    for _ in range(200):
        try:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=2)
            connection.request("GET", "/healthz")
            if connection.getresponse().status == 200:
                return process, port
        except OSError:
            time.sleep(0.05)
    sys.exit("driftle-records did not start")


# wrk's script for the submissions: every request a distinct run, the fastest demo after
# 1, 2, 3, ... idle frames (each thread counting its own numbers), from 50 players.
WRK_SUBMIT = """
local head, rest, total = ...
local threads = 0
function setup(thread)
  thread:set("id", threads)
  threads = threads + 1
end
function init(args)
  n = 0
end
function request()
  n = n + 1
  local idle = n * 2 + id - 1
  local body = head .. "- *" .. idle .. "\\n" .. rest .. "end " .. (total + idle) .. "\\n"
  local player = idle % 50
  return wrk.format("POST", "/api/runs", {["Driftle-Player"] = "bench " .. player,
    ["Authorization"] = "Bearer " .. string.format("%064x", player)}, body)
end
"""


def submissions_with_wrk(port, fastest, folder):
    """The submissions a second as wrk sends them (2 threads, 16 connections, 10 s)."""
    lines = fastest.decode().split("\n")
    total = int(lines[-2].split()[1])
    rest = "".join(line + "\\n" for line in lines[1:-2])
    script = os.path.join(folder, "submit.lua")
    with open(script, "w") as out:
        out.write(WRK_SUBMIT.replace("local head, rest, total = ...",
                                     'local head, rest, total = "%s\\n", "%s", %d'
                                     % (lines[0], rest, total)))
    out = subprocess.run(["wrk", "-t2", "-c16", "-d10s", "-s", script,
                          "http://127.0.0.1:%d/api/runs" % port],
                         stdout=subprocess.PIPE, check=True).stdout.decode()
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    if errors:
        sys.exit("wrk's submissions: %s answers not 2xx\n%s" % (errors.group(1), out))
    return float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))


def submissions_per_second(port, fastest, count):
    lines = fastest.decode().split("\n")
    total = int(lines[-2].split()[1])

    def demo(n):
        return ("\n".join([lines[0], "- *%d" % n] + lines[1:-2] + ["end %d" % (total + n), ""])
                ).encode()

    bodies = [demo(n + 1) for n in range(count)]

    def send(n):
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
        connection.request("POST", "/api/runs", bodies[n], {
            "Driftle-Player": "bench %d" % (n % 50), "Authorization": "Bearer %064x" % (n % 50)})
        status = connection.getresponse().status
        connection.close()
        return status

    start = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(16) as pool:
        statuses = list(pool.map(send, range(count)))
    elapsed = time.monotonic() - start
    if statuses.count(201) != count:
        sys.exit("not every submission was taken: %s" % sorted(set(statuses)))
    return count / elapsed


SQLITE_FILL = """
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %(players)d)
INSERT INTO players SELECT 'p' || i, 'hash', 0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %(runs)d)
INSERT INTO runs (identity, player, frames, submitted_at, demo, demo_version, game_version)
SELECT printf('%%064d', i), 'p' || (i %% %(players)d + 1), 572 + (i * 7919) %% 5000,
       1700000000000 + i * 1000, 'demo', 1, 'bench' FROM n;
"""
PG_FILL = """
INSERT INTO players SELECT 'p' || i, 'hash', 0 FROM generate_series(1, %(players)d) i;
INSERT INTO runs (identity, player, frames, submitted_at, demo, demo_version, game_version)
SELECT lpad(i::text, 64, '0'), 'p' || (i %% %(players)d + 1), 572 + (i * 7919) %% 5000,
       1700000000000 + i * 1000, 'demo', 1, 'bench' FROM generate_series(1, %(runs)d) i;
"""
BESTS = """
INSERT INTO bests SELECT player, id, frames, submitted_at FROM (SELECT r.*, ROW_NUMBER() OVER
  (PARTITION BY player ORDER BY frames, submitted_at, id) AS n FROM runs r) b WHERE n = 1
  AND player LIKE 'p%';
ANALYZE;
"""


def latency(port):
    out = subprocess.run(["wrk", "-t2", "-c8", "-d10s", "--latency",
                          "http://127.0.0.1:%d/api/runs?limit=50" % port],
                         stdout=subprocess.PIPE, check=True).stdout.decode()
    found = dict(re.findall(r"^\s+(50|99)%\s+([\d.]+\w+)", out, re.M))
    rate = re.search(r"Requests/sec:\s+([\d.]+)", out).group(1)
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    if errors:
        sys.exit("wrk: %s answers not 200" % errors.group(1))
    return found["50"], found["99"], rate


def cpu_seconds(pid):
    """The CPU time of the process and of its waited-for children (the replays), in seconds."""
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick, (int(fields[13]) + int(fields[14])) / tick


def bench(name, program, folder, database, fill, count, fastest):
    process, port = start_service(program, folder, database)
    try:
        own, replays = cpu_seconds(process.pid)
        rate = submissions_per_second(port, fastest, count)
        own_after, replays_after = cpu_seconds(process.pid)
        cpu = (own_after - own) / count * 1000
        replay = (replays_after - replays) / count * 1000
        by_wrk = submissions_with_wrk(port, fastest, folder)
        fill()
        median, p99, requests = latency(port)
    finally:
        process.terminate()
        process.wait()
    print("| %-10s | %8.0f /s | %8.0f /s | %6.1f + %4.1f ms | %8s | %8s | %8s /s |"
          % (name, rate, by_wrk, cpu, replay, median, p99, requests))


def main():
    build = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    program = os.path.join(build, "driftle-records")
    fastest = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demos",
                                "fastest.demo"), "rb").read()
    folder = tempfile.mkdtemp(prefix="driftle-records-bench-")
    print("%d verified submissions from 16 clients; GET /api/runs?limit=50 with %d runs of %d "
          "players (wrk, 2 threads, 8 connections, 10 s)" % (count, RUNS, PLAYERS))
    print("CPU each: the service's own CPU time for one submission + its replay's; two idle cores")
    print("take 2000 / their sum a second. The machine's load: %s" % open("/proc/loadavg")
          .read().split()[0])
    print("| database   | submissions | by wrk      | CPU each         | median   | p99      |"
          " GET rate    |")
    print("|------------|-------------|-------------|------------------|----------|----------|"
          "-------------|")
    numbers = {"runs": RUNS, "players": PLAYERS}
    try:
        path = os.path.join(folder, "bench.sqlite")

        def fill_sqlite():
            with sqlite3.connect(path) as db:
                db.executescript(SQLITE_FILL % numbers + BESTS)

        bench("SQLite", program, folder, path, fill_sqlite, count, fastest)

        pg = os.path.join(folder, "pg")
        os.makedirs(pg)
        as_user = []
        if os.getuid() == 0:
            as_user = ["runuser", "-u", "postgres", "--"]
            os.chmod(folder, 0o777)
            os.chmod(pg, 0o777)
        pg_port = free_port()
        subprocess.run(as_user + [PG_BIN + "/initdb", "-D", pg + "/data", "-U", "driftle",
                                  "--auth=trust", "--no-sync"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(as_user + [PG_BIN + "/pg_ctl", "-D", pg + "/data", "-l", pg + "/log", "-w",
                                  "-o", "-p %d -k %s -c listen_addresses=127.0.0.1" % (pg_port, pg),
                                  "start"], check=True, stdout=subprocess.DEVNULL)
        try:
            url = "postgresql://driftle@127.0.0.1:%d/postgres" % pg_port

            def fill_pg():
                subprocess.run([PG_BIN + "/psql", url, "-q", "-v", "ON_ERROR_STOP=1", "-c",
                                PG_FILL % numbers + BESTS], check=True)

            bench("PostgreSQL", program, folder, url, fill_pg, count, fastest)
        finally:
            subprocess.run(as_user + [PG_BIN + "/pg_ctl", "-D", pg + "/data", "-m", "fast",
                                      "stop"], stdout=subprocess.DEVNULL)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
