#!/usr/bin/env python3
"""The board behind nginx, one driftle-records instance against two, on one PostgreSQL 15 holding
100,000 runs (written straight into the database): verified submissions a second (distinct runs,
the fastest demo after different numbers of idle frames) and the latency of the board's page `/`
(median, p99), both with wrk through nginx. nginx runs the shipped site (packaging/nginx/) with
its per-address limit raised, since every request here comes from one address.

usage: bench/board_nginx.py BUILD_DIR [SECONDS]   (as root or as a user that can run nginx and
initdb; PostgreSQL from /usr/lib/postgresql/15/bin)"""
import http.client
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.stdout.reconfigure(line_buffering=True)

from records_bench import PG_BIN, RUNS, free_port  # the service's own benchmark, beside this

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1])
SECONDS = int(sys.argv[2]) if len(sys.argv) > 2 else 10
PLAYERS = 20000


def wait_for(port, path="/healthz"):
    deadline = time.time() + 30
    while time.time() < deadline:
        try:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=2)
            connection.request("GET", path)
            if connection.getresponse().status == 200:
                return
        except OSError:
            pass
        time.sleep(0.1)
    sys.exit("nothing answers on port %d" % port)


def as_postgres():
    return ["runuser", "-u", "postgres", "--"] if os.getuid() == 0 else []


def start_postgres(folder):
    os.chmod(folder, 0o777)
    data = os.path.join(folder, "pg")
    port = free_port()
    subprocess.run(as_postgres() + [PG_BIN + "/initdb", "-D", data, "-U", "driftle",
                                    "--auth=trust", "--no-sync", "-E", "UTF8"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(as_postgres() + [PG_BIN + "/pg_ctl", "-D", data, "-l",
                                    os.path.join(folder, "pg.log"), "-w", "-o",
                                    "-p %d -k %s -c listen_addresses=127.0.0.1" % (port, folder),
                                    "start"], check=True, stdout=subprocess.DEVNULL)
    return data, port


def psql(port, sql, database="postgres"):
    subprocess.run([PG_BIN + "/psql", "-h", "127.0.0.1", "-p", str(port), "-U", "driftle", "-d",
                    database, "-q", "-v", "ON_ERROR_STOP=1", "-c", sql], check=True)


def fill(port, database):
    """100,000 runs by 20,000 players, as the service would have stored them, and their bests."""
    demo = open(os.path.join(SOURCE, "demos", "fastest.demo")).read().replace("'", "''")
    psql(port, """
BEGIN;
INSERT INTO players (name, key_hash, claimed_at)
  SELECT 'player ' || p, md5(p::text), 1764547200000 FROM generate_series(1, %(players)d) p;
INSERT INTO runs (identity, player, frames, submitted_at, demo, demo_version, game_version)
  SELECT md5('run' || r), 'player ' || (1 + r %% %(players)d), 717 + (r * 7919) %% 3000,
         1764547200000 + r::bigint * 60000, '%(demo)s', 1, 'bench'
  FROM generate_series(1, %(runs)d) r;
INSERT INTO bests (player, run_id, frames, submitted_at)
  SELECT DISTINCT ON (player) player, id, frames, submitted_at FROM runs
  ORDER BY player, frames, submitted_at, id;
COMMIT;
ANALYZE;""" % {"players": PLAYERS, "runs": RUNS, "demo": demo}, database)


def start_nginx(folder, upstreams):
    folder = os.path.join(folder, "nginx-%d" % len(upstreams))
    os.makedirs(os.path.join(folder, "body"))
    os.chmod(folder, 0o755)
    os.chmod(os.path.join(folder, "body"), 0o777)
    port = free_port()
    site = open(os.path.join(SOURCE, "packaging", "nginx", "driftle-records.conf")).read()
    site = re.sub(r"\n *listen \[::\]:80;", "", site)
    site = site.replace("listen 80;", "listen 127.0.0.1:%d;" % port)
    site = site.replace("rate=20r/s", "rate=1000000r/s")
    site = site.replace("client_body_temp_path /var/lib/nginx/body;",
                        "client_body_temp_path %s/body;" % folder)
    servers = "".join("    server 127.0.0.1:%d max_fails=1 fail_timeout=5s;\n" % p
                      for p in upstreams)
    site = re.sub(r"(upstream driftle_records \{\n)(    server [^\n]*\n)+", r"\g<1>" + servers,
                  site)
    config = os.path.join(folder, "nginx.conf")
    with open(config, "w") as out:
        out.write("worker_processes 1;\npid %(f)s/nginx.pid;\nerror_log %(f)s/error.log;\n"
                  "events { worker_connections 1024; }\nhttp {\naccess_log off;\n"
                  "proxy_temp_path %(f)s/proxy;\nfastcgi_temp_path %(f)s/fastcgi;\n"
                  "uwsgi_temp_path %(f)s/uwsgi;\nscgi_temp_path %(f)s/scgi;\n%(site)s\n}\n"
                  % {"f": folder, "site": site})
    process = subprocess.Popen(["nginx", "-c", config, "-p", folder, "-g", "daemon off;"])
    wait_for(port)
    return process, port


SUBMIT_LUA = r"""
-- Distinct runs: the fastest demo after 1, 2, 3, ... idle frames (each thread its own range).
local demo = io.open(os.getenv("DEMO_FILE")):read("*a")
local head, body, total = demo:match("^(driftle%-demo 1\n)(.*)end (%d+)\n$")
local counter = 0
local threads = 0
function setup(thread)
  thread:set("offset", threads * 100000)
  threads = threads + 1
end
function init(args)
  counter = offset
end
function request()
  counter = counter + 1
  local run = head .. "- *" .. counter .. "\n" .. body .. "end " .. (total + counter) .. "\n"
  return wrk.format("POST", "/api/runs", {
    ["Driftle-Player"] = "bench",
    ["Authorization"] = "Bearer " .. string.rep("b", 64),
    ["Content-Type"] = "application/octet-stream",
  }, run)
end
local statuses = {}
function response(status, headers, body)
  statuses[status] = (statuses[status] or 0) + 1
end
"""


def wrk(url, script=None, connections=8):
    command = ["wrk", "-t2", "-c%d" % connections, "-d%ds" % SECONDS, "--latency"]
    if script:
        command += ["-s", script]
    output = subprocess.run(command + [url], check=True, stdout=subprocess.PIPE,
                            text=True, env=dict(os.environ, DEMO_FILE=os.path.join(
                                SOURCE, "demos", "fastest.demo"))).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", output).group(1))
    latency = dict(re.findall(r"^\s+(50|99)%\s+(\S+)", output, re.M))
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", output)
    return rate, latency.get("50"), latency.get("99"), int(errors.group(1)) if errors else 0


def main():
    folder = tempfile.mkdtemp(prefix="driftle-board-bench-")
    os.chmod(folder, 0o755)
    processes = []
    data = None
    try:
        pg_folder = os.path.join(folder, "postgres")
        os.makedirs(pg_folder)
        data, pg_port = start_postgres(pg_folder)
        psql(pg_port, "CREATE DATABASE board")
        url = "postgresql://driftle@127.0.0.1:%d/board" % pg_port
        program = os.path.join(BUILD, "driftle-records")
        ports = []
        for _ in range(2):
            port = free_port()
            processes.append(subprocess.Popen(
                [program, "--listen", "127.0.0.1:%d" % port, "--database", url, "--rate",
                 "1000000000", "--trusted-proxy", "127.0.0.1"], cwd=folder,
                stderr=open(os.path.join(folder, "service-%d.log" % port), "w")))
            wait_for(port)
            ports.append(port)
        fill(pg_port, "board")
        script = os.path.join(folder, "submit.lua")
        with open(script, "w") as out:
            out.write(SUBMIT_LUA)
        print("%d runs by %d players stored; wrk -t2 for %d s through nginx on %d cores"
              % (RUNS, PLAYERS, SECONDS, os.cpu_count()))
        for count in (1, 2):
            nginx, port = start_nginx(folder, ports[:count])
            base = "http://127.0.0.1:%d" % port
            for path in ("/", "/api/runs?limit=50"):
                began = time.monotonic()
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
                connection.request("GET", path)
                status = connection.getresponse().status
                print("one GET %s: %d in %.1f ms" % (path, status,
                                                     (time.monotonic() - began) * 1000))
            rate, median, p99, errors = wrk(base + "/", connections=8)
            print("%d instance%s  board page /:      %7.1f pages/s  median %s  p99 %s  (non-2xx %d)"
                  % (count, " " if count == 1 else "s", rate, median, p99, errors))
            rate, median, p99, errors = wrk(base + "/api/runs?limit=50", connections=8)
            print("%d instance%s  GET /api/runs?limit=50: %7.1f a second  median %s  p99 %s"
                  % (count, " " if count == 1 else "s", rate, median, p99))
            rate, median, p99, errors = wrk(base + "/api/runs", script, connections=8)
            print("%d instance%s  verified submissions: %7.1f a second  median %s  p99 %s  "
                  "(non-2xx %d)" % (count, " " if count == 1 else "s", rate, median, p99, errors))
            nginx.terminate()
            nginx.wait()
    finally:
        for process in processes:
            process.kill()
            process.wait()
        if data:
            subprocess.run(as_postgres() + [PG_BIN + "/pg_ctl", "-D", data, "-m", "immediate",
                                            "stop"], stdout=subprocess.DEVNULL)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
