"""What the records tests share: a driftle-records started on a free port in a folder of its own,
a PostgreSQL 15 started for the test alone, and requests to the service."""
import http.client
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

PG_BIN = "/usr/lib/postgresql/15/bin"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Service:
    """driftle-records serving from `database` (a SQLite path or a postgresql:// URL)."""

    def __init__(self, program, folder, database=None, args=()):
        self.program = program
        self.folder = folder
        self.port = free_port()
        self.database = database
        self.args = list(args)
        self.log = open(os.path.join(folder, "service-%d.log" % self.port), "ab")
        self.process = None
        self.start()

    def start(self):
        command = [self.program, "--listen", "127.0.0.1:%d" % self.port] + self.args
        if self.database:
            command += ["--database", self.database]
        self.process = subprocess.Popen(command, cwd=self.folder, stdout=self.log,
                                        stderr=self.log)
        deadline = time.time() + 20
        while time.time() < deadline:
            if self.process.poll() is not None:
                fail("driftle-records ended at start: status %d" % self.process.returncode)
            try:
                status, _ = self.request("GET", "/healthz")
                if status == 200:
                    return
            except OSError:
                pass
            time.sleep(0.05)
        fail("driftle-records did not answer /healthz")

    def request(self, method, path, body=None, headers=None, timeout=60):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            data = response.read()
            return response.status, data
        finally:
            connection.close()

    def get_json(self, path):
        status, data = self.request("GET", path)
        if status != 200:
            fail("GET %s: %d %s" % (path, status, data[:200]))
        return json.loads(data)

    def submit(self, demo, player, key, address=None, extra=None):
        headers = {"Driftle-Player": player, "Authorization": "Bearer " + key}
        if address:
            headers["X-Forwarded-For"] = address
        headers.update(extra or {})
        status, data = self.request("POST", "/api/runs", demo, headers)
        try:
            answer = json.loads(data)
        except ValueError:
            fail("POST /api/runs %d: not JSON: %r" % (status, data[:200]))
        return status, answer

    def all_runs(self):
        return self.get_json("/api/runs?all=1&limit=500")["runs"]

    def stop(self, kill=False):
        if self.process and self.process.poll() is None:
            if kill:
                self.process.kill()
            else:
                self.process.terminate()
            status = self.process.wait(timeout=30)
            if not kill and status != 0:
                fail("driftle-records ended %d on SIGTERM" % status)
        self.process = None


class Postgres:
    """A PostgreSQL 15 of the test's own: initdb in a temporary folder, on a free port, run by the
    postgres user when the test runs as root (initdb refuses root); removed by stop()."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="driftle-records-pg-")
        self.port = free_port()
        self.as_user = []
        if os.getuid() == 0:
            self.as_user = ["runuser", "-u", "postgres", "--"]
            os.chmod(self.folder, 0o777)
        data = os.path.join(self.folder, "data")
        self.data = data
        self.run([PG_BIN + "/initdb", "-D", data, "-U", "driftle", "--auth=trust",
                  "--no-sync", "-E", "UTF8"])
        self.run([PG_BIN + "/pg_ctl", "-D", data, "-l", os.path.join(self.folder, "log"), "-w",
                  "-o", "-p %d -k %s -c listen_addresses=127.0.0.1 -c fsync=on"
                  % (self.port, self.folder), "start"])
        self.url = "postgresql://driftle@127.0.0.1:%d/postgres" % self.port

    def run(self, command):
        result = subprocess.run(self.as_user + command, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)
        if result.returncode != 0:
            fail("%s: %s" % (" ".join(command), result.stdout.decode(errors="replace")[-2000:]))

    def stop(self):
        subprocess.run(self.as_user + [PG_BIN + "/pg_ctl", "-D", self.data, "-m", "immediate",
                                       "stop"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        shutil.rmtree(self.folder, ignore_errors=True)


def key(n):
    return ("%064x" % n)


def idle_before(demo, frames):
    """The demo with `frames` idle frames before it: a distinct run, `frames` slower."""
    lines = demo.decode().split("\n")
    total = int(lines[-2].split()[1])
    return ("\n".join([lines[0], "- *%d" % frames] + lines[1:-2] +
                      ["end %d" % (total + frames), ""])).encode()
