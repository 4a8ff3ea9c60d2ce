#!/usr/bin/env python3
"""The board past one machine: nginx with the shipped site (packaging/nginx/), two driftle-records
instances behind it and one PostgreSQL 15, all started here on free ports in a temporary folder
and removed at the end. Twenty identical submissions at once leave one row; an instance killed
(kill -9) during a stream of submissions loses no acknowledged run and the other goes on serving;
nginx's own refusals are JSON; a streaming replica made with pg_basebackup -R serves the board
and shows a new run within 5 s.

usage: cluster_test.py BUILD_DIR SOURCE_DIR"""
import concurrent.futures
import http.client
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SOURCE = os.path.abspath(sys.argv[2])
sys.path.insert(0, os.path.join(SOURCE, "tests", "records"))
from records_lib import PG_BIN, Postgres, Service, fail, free_port, idle_before, key  # noqa: E402

BUILD = os.path.abspath(sys.argv[1])
PROGRAM = os.path.join(BUILD, "driftle-records")
SITE = os.path.join(SOURCE, "packaging", "nginx", "driftle-records.conf")


def nginx_config(folder, port, upstreams):
    """The shipped site with this test's ports and folders, inside an http block of its own."""
    site = open(SITE).read()
    site = re.sub(r"\n *listen \[::\]:80;", "", site)
    site = site.replace("listen 80;", "listen 127.0.0.1:%d;" % port)
    site = site.replace("server 127.0.0.1:8461", "server 127.0.0.1:%d" % upstreams[0])
    site = site.replace("server 127.0.0.1:8462", "server 127.0.0.1:%d" % upstreams[1])
    body = os.path.join(folder, "body")
    site = site.replace("client_body_temp_path /var/lib/nginx/body;",
                        "client_body_temp_path %s;" % body)
    for name in ("listen 127.0.0.1:%d" % port, "client_body_temp_path %s" % body):
        if name not in site:
            fail("the shipped site no longer has the line this test adapts: " + name)
    # nginx's workers run as nobody when the master is root: the body folder must be theirs.
    os.makedirs(body)
    os.chmod(os.path.dirname(folder), 0o755)
    os.chmod(folder, 0o755)
    os.chmod(body, 0o777)
    config = os.path.join(folder, "nginx.conf")
    with open(config, "w") as out:
        out.write("""worker_processes 2;
pid %(f)s/nginx.pid;
error_log %(f)s/error.log warn;
events { worker_connections 512; }
http {
    access_log %(f)s/access.log;
    proxy_temp_path %(f)s/proxy;
    fastcgi_temp_path %(f)s/fastcgi;
    uwsgi_temp_path %(f)s/uwsgi;
    scgi_temp_path %(f)s/scgi;
%(site)s
}
""" % {"f": folder, "site": site})
    return config


class Nginx:
    def __init__(self, folder, upstreams):
        self.folder = os.path.join(folder, "nginx")
        os.makedirs(self.folder)
        self.port = free_port()
        config = nginx_config(self.folder, self.port, upstreams)
        subprocess.run(["nginx", "-t", "-q", "-c", config, "-p", self.folder], check=True)
        self.process = subprocess.Popen(["nginx", "-c", config, "-p", self.folder, "-g",
                                         "daemon off;"])
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                if self.request("GET", "/healthz")[0] == 200:
                    return
            except OSError:
                pass
            time.sleep(0.05)
        fail("nginx did not answer")

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, response.read(), response.getheader("Content-Type", "")
        finally:
            connection.close()

    def submit(self, demo, player, player_key):
        status, data, _ = self.request("POST", "/api/runs", demo, {
            "Driftle-Player": player, "Authorization": "Bearer " + player_key})
        try:
            return status, json.loads(data)
        except ValueError:
            return status, {"raw": data[:200].decode(errors="replace")}

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)


def psql(postgres, database, sql, port=None):
    result = subprocess.run([PG_BIN + "/psql", "-h", "127.0.0.1", "-p", str(port or postgres.port),
                             "-U", "driftle", "-d", database, "-At", "-q", "-c", sql],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        fail("psql %s: %s" % (sql, result.stdout.decode(errors="replace")))
    return result.stdout.decode().strip()


def check(condition, message):
    if not condition:
        fail(message)
    print("PASS " + message)


def twenty_at_once(nginx, postgres, database, demo):
    player_key = key(20)
    with concurrent.futures.ThreadPoolExecutor(20) as pool:
        answers = list(pool.map(lambda _: nginx.submit(demo, "twenty", player_key), range(20)))
    statuses = sorted(status for status, _ in answers)
    ids = {answer.get("id") for _, answer in answers}
    check(all(status in (200, 201) for status in statuses) and statuses.count(201) == 1,
          "twenty identical submissions through nginx: one 201, the rest 200 (%s)" % statuses)
    check(len(ids) == 1, "the twenty answers name one id (%s)" % ids)
    rows = psql(postgres, database, "SELECT COUNT(*) FROM runs WHERE player = 'twenty'")
    check(rows == "1", "the twenty leave one row (%s)" % rows)


def kill_one_in_a_stream(nginx, services, demo):
    """Submissions from two senders at once; one instance killed partway."""
    acknowledged = []
    refused = []
    lock = threading.Lock()
    killed = threading.Event()
    after_kill = []

    def sender(number):
        for i in range(number, 60, 2):
            # nginx's per-address limit answers a sender too quick with 429: it waits, as a
            # client would, and sends the run again.
            for _ in range(50):
                try:
                    status, answer = nginx.submit(idle_before(demo, 1 + i), "stream", key(30))
                except (OSError, http.client.HTTPException) as error:
                    status, answer = 0, {"error": repr(error)}  # not acknowledged
                if status != 429:
                    break
                time.sleep(0.2)
            with lock:
                if status in (200, 201):
                    acknowledged.append(answer["id"])
                    if killed.is_set():
                        after_kill.append(answer["id"])
                else:
                    refused.append((status, answer))

    threads = [threading.Thread(target=sender, args=(n,)) for n in (0, 1)]
    for thread in threads:
        thread.start()
    deadline = time.time() + 120
    while time.time() < deadline:
        with lock:
            if len(acknowledged) >= 12:
                break
        time.sleep(0.02)
    check(len(acknowledged) >= 12, "the stream's first runs taken before the kill (%d, refused %s)"
          % (len(acknowledged), refused[:3]))
    services[0].stop(kill=True)
    killed.set()
    for thread in threads:
        thread.join()
    # The senders may have just spent the address's burst: the listing waits out a 429 as they do.
    for _ in range(50):
        status, body, _ = nginx.request("GET", "/api/runs?all=1&limit=500")
        if status != 429:
            break
        time.sleep(0.2)
    check(status == 200, "the runs listed after the kill: %d %s" % (status, body[:200]))
    listed = {run["id"] for run in json.loads(body)["runs"]}
    lost = [run for run in acknowledged if run not in listed]
    check(not lost, "kill -9 of one instance in a stream: all %d acknowledged runs listed "
          "(%d refused: %s)" % (len(acknowledged), len(refused), refused[:3]))
    check(len(after_kill) >= 20,
          "the other instance goes on serving: %d runs taken after the kill" % len(after_kill))
    time.sleep(2.5)  # the burst refills
    status, page, kind = nginx.request("GET", "/")
    check(status == 200 and b"stream" in page and kind.startswith("text/html"),
          "the board is served through nginx with one instance left")


def nginx_refusals(nginx):
    status, body, kind = nginx.request("POST", "/api/runs", b"x" * (300 * 1024), {
        "Driftle-Player": "big", "Authorization": "Bearer " + key(40)})
    check(status == 413 and kind.startswith("application/json") and "error" in json.loads(body),
          "300 KiB through nginx: 413 as JSON")
    # Larger than nginx keeps in memory, within the limit: written to the body folder by a worker.
    status, body, _ = nginx.request("POST", "/api/runs", b"not a demo\n" * 18000, {
        "Driftle-Player": "big", "Authorization": "Bearer " + key(40)})
    check(status == 422, "a 198 KiB body passes nginx's body folder to the service: %d %s"
          % (status, body[:80]))
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        answers = list(pool.map(lambda _: nginx.request("GET", "/api/runs?limit=1"), range(120)))
    limited = [answer for answer in answers if answer[0] == 429]
    check(limited and all(kind.startswith("application/json") and json.loads(body)["error"]
                          for _, body, kind in limited),
          "a flood from one address: %d of 120 answered 429, as JSON" % len(limited))
    time.sleep(2.5)  # the burst refills


def replica_serves_the_board(folder, postgres, database, demo):
    replica = os.path.join(postgres.folder, "replica")
    postgres.run([PG_BIN + "/pg_basebackup", "-h", "127.0.0.1", "-p", str(postgres.port),
                  "-U", "driftle", "-D", replica, "-R", "-X", "stream", "--no-sync"])
    port = free_port()
    postgres.run([PG_BIN + "/pg_ctl", "-D", replica, "-l", os.path.join(postgres.folder,
                  "replica.log"), "-w", "-o", "-p %d -k %s -c listen_addresses=127.0.0.1"
                  % (port, postgres.folder), "start"])
    try:
        url = "postgresql://driftle@127.0.0.1:%d/%s" % (port, database)
        check(psql(postgres, database, "SELECT pg_is_in_recovery()", port) == "t",
              "pg_basebackup -R made a standby")
        primary = postgres.url.rsplit("/", 1)[0] + "/" + database
        service = Service(PROGRAM, folder, primary, ["--read-database", url])
        try:
            status, answer = service.submit(idle_before(demo, 500), "replica", key(50))
            check(status == 201, "a new run on the primary: %d %s" % (status, answer))
            deadline = time.time() + 5
            seen = False
            while time.time() < deadline and not seen:
                status, page = service.request("GET", "/players/replica")
                seen = status == 200 and ("/runs/%d\"" % answer["id"]).encode() in page
                if not seen:
                    time.sleep(0.1)
            check(seen, "the board read from the replica shows the new run within 5 s")
            listed = [run["id"] for run in service.get_json("/api/runs?all=1&limit=500")["runs"]]
            check(answer["id"] in listed, "GET /api/runs from the replica lists it too")
            # The replica is where the board's reads go: stopped, the board cannot be read.
            postgres.run([PG_BIN + "/pg_ctl", "-D", replica, "-m", "fast", "-w", "stop"])
            status, _ = service.request("GET", "/")
            check(status == 503, "with the replica stopped, the board answers 503 (%d)" % status)
            status, _ = service.request("GET", "/api/runs")
            check(status == 503, "and so does GET /api/runs (%d)" % status)
            status, _ = service.request("GET", "/api/runs/%d" % answer["id"])
            check(status == 200, "a run by its id is read from the primary (%d)" % status)
        finally:
            service.stop(kill=True)
    finally:
        subprocess.run(postgres.as_user + [PG_BIN + "/pg_ctl", "-D", replica, "-m", "immediate",
                                           "stop"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


def main():
    demo = open(os.path.join(SOURCE, "demos", "fastest.demo"), "rb").read()
    folder = tempfile.mkdtemp(prefix="driftle-board-cluster-")
    postgres = Postgres()
    services = []
    nginx = None
    try:
        database = "board_cluster"
        psql(postgres, "postgres", "CREATE DATABASE " + database)
        url = postgres.url.rsplit("/", 1)[0] + "/" + database
        # The rate is nginx's to limit here; the service's own per-minute count stays out of it.
        args = ["--trusted-proxy", "127.0.0.1", "--rate", "100000"]
        services = [Service(PROGRAM, folder, url, args) for _ in range(2)]
        nginx = Nginx(folder, [service.port for service in services])
        nginx_refusals(nginx)
        twenty_at_once(nginx, postgres, database, demo)
        kill_one_in_a_stream(nginx, services, demo)
        replica_serves_the_board(folder, postgres, database, demo)
    finally:
        if nginx:
            nginx.stop()
        for service in services:
            service.stop(kill=True)
        postgres.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
