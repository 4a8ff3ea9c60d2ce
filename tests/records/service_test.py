#!/usr/bin/env python3
"""driftle-records against SQLite, or (--postgres) a PostgreSQL 15 the test starts: a table of
submissions with the rows each must leave, twenty identical submissions at once, every shipped
and damaged demo's verdict against driftle-demo check's, and kill -9 in a burst of submissions.

usage: service_test.py DRIFTLE_RECORDS DRIFTLE_DEMO SOURCE_DIR [--postgres RECORDS_UNIT]
(with PostgreSQL, RECORDS_UNIT's database tests run against it too)"""
import concurrent.futures
import glob
import os
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from records_lib import Postgres, Service, fail, idle_before, key  # noqa: E402

RATE = 5


def database_for(folder, postgres, name):
    """A fresh database: a SQLite file, or a new database on the test's PostgreSQL."""
    if postgres is None:
        return os.path.join(folder, name + ".sqlite")
    postgres.run(["/usr/lib/postgresql/15/bin/psql", "-h", "127.0.0.1", "-p", str(postgres.port),
                  "-U", "driftle", "-d", "postgres", "-q", "-c", "CREATE DATABASE runs_" + name])
    return postgres.url.rsplit("/", 1)[0] + "/runs_" + name


def raw_request(port, head):
    """Sends only the request's head; returns the status line the service answers with."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(head.encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = s.recv(4096)
            if not chunk:
                break
            answer += chunk
    return answer.split(b"\r\n", 1)[0].decode(), answer


def submission_table(service, source):
    fastest = open(os.path.join(source, "demos/fastest.demo"), "rb").read()
    guided = open(os.path.join(source, "demos/guided.demo"), "rb").read()
    # The same run with a mouse move and a key without a command added: the same identity.
    lines = fastest.split(b"\n")
    lines[1] += b" m k40"
    noisy = b"\n".join(lines)
    # A win after loading a snapshot saved before the run began: timed, but no best.
    loaded = idle_before(fastest, 0).replace(b"driftle-demo 1\n- *0\n",
                                             b"driftle-demo 1\n- k18\n- k17\n- k11\n")
    loaded = loaded.replace(b"end 717", b"end 720")
    big = b"driftle-demo 1\n" + b"- k3\n" * 60000 + b"end 60000\n"
    a, b = key(0xA), key(0xB)
    first_id = []

    def same_id(answer):
        return answer.get("id") == first_id[0]

    # (what, body, player, key, address, extra headers, status, rows after, check of the answer)
    cases = [
        ("a first run", fastest, "ace", a, "10.0.0.1", {}, 201, 1,
         lambda r: r["rank"] == 1 and r["frames"] == 717 and r["seconds"] == "11.95"),
        ("the same run again", fastest, "ace", a, "10.0.0.1", {}, 200, 1, same_id),
        ("the same run with inputs that change nothing, from another player", noisy, "bob", b,
         "10.0.0.2", {}, 200, 1, same_id),
        ("not a demo", b"not a demo", "ace", a, "10.0.0.3", {}, 422, 1,
         lambda r: r["error"].startswith("line 1: ")),
        ("a demo with no win", b"driftle-demo 1\n- *10\nend 10\n", "ace", a, "10.0.0.3", {}, 422,
         1, lambda r: "no run in it wins" in r["error"]),
        ("a win that does not count", loaded, "ace", a, "10.0.0.3", {}, 422, 1,
         lambda r: "no run in it wins" in r["error"]),
        ("300 KiB", b"x" * (300 * 1024), "ace", a, "10.0.0.4", {}, 413, 1, None),
        ("a demo over the limit once read", big, "ace", a, "10.0.0.4", {}, 413, 1, None),
        ("any Content-Encoding", fastest, "ace", a, "10.0.0.4", {"Content-Encoding": "gzip"},
         415, 1, None),
        ("a name another key claimed", guided, "ace", b, "10.0.0.5", {}, 403, 1,
         lambda r: "another key" in r["error"]),
        ("a name of digits only", guided, "12345", b, "10.0.0.5", {}, 400, 1, None),
        ("a name too long", guided, "x" * 25, b, "10.0.0.5", {}, 400, 1, None),
        ("a key that is not 64 hex digits", guided, "carol", "12ab", "10.0.0.5", {}, 400, 1, None),
        ("a second player's run", guided, "bob", b, "10.0.0.6", {}, 201, 2,
         lambda r: r["rank"] == 2),
    ]
    # More than RATE runs from one address in a minute: the next is refused before its body counts.
    cases += [("run %d from one address" % n, b"driftle-demo 1\nend 0\n", "ace", a, "10.0.0.7", {},
               422, 2, None) for n in range(RATE)]
    cases += [("one run over the rate", guided, "dave", key(0xD), "10.0.0.7", {}, 429, 2, None)]

    for what, body, player, k, address, extra, status, rows, check in cases:
        got, answer = service.submit(body, player, k, address, extra)
        if got != status:
            fail("%s: status %d, not %d: %s" % (what, got, status, answer))
        if status in (200, 201) and not first_id:
            first_id.append(answer["id"])
        if status >= 400 and not answer.get("error"):
            fail("%s: no error message" % what)
        if check and not check(answer):
            fail("%s: answer %s" % (what, answer))
        listed = len(service.all_runs())
        if listed != rows:
            fail("%s: %d runs listed, not %d" % (what, listed, rows))

    # Refused before the body: chunked, no length, and a body over the limit announced with
    # Expect: 100-continue (the answer comes without the body ever being sent).
    port = service.port
    head = ("POST /api/runs HTTP/1.1\r\nHost: x\r\nDriftle-Player: ace\r\nAuthorization: Bearer %s"
            "\r\nX-Forwarded-For: 10.0.0.8\r\n" % a)
    for what, extra, status in [
            ("chunked", "Transfer-Encoding: chunked\r\n", "411"),
            ("no length", "", "411"),
            ("over the limit with Expect", "Content-Length: 300000\r\nExpect: 100-continue\r\n",
             "413"),
            ("encoded with Expect", "Content-Length: 10\r\nContent-Encoding: br\r\n"
             "Expect: 100-continue\r\n", "415")]:
        line, answer = raw_request(port, head + extra + "\r\n")
        if status not in line.split()[1:2]:
            fail("%s: %s, not %s" % (what, line, status))
        if b"connection: close" not in answer.lower():
            fail("%s: the connection is not closed: %r" % (what, answer))
    if len(service.all_runs()) != 2:
        fail("a request refused unread added a run")

    # The board: each player's best, ranked; a run and its demo; a player's runs.
    board = service.get_json("/api/runs")["runs"]
    if [(r["player"], r["rank"]) for r in board] != [("ace", 1), ("bob", 2)]:
        fail("the board: %s" % board)
    status, demo = service.request("GET", "/api/runs/%d/demo" % first_id[0])
    if status != 200 or demo != fastest:
        fail("the stored demo is not the cut run as sent")
    if service.get_json("/api/players/bob")["runs"][0]["seconds"] != "26.15":
        fail("bob's runs")
    for path, status in [("/api/runs/999", 404), ("/api/players/nobody", 404),
                         ("/api/runs?limit=0", 400), ("/api/runs?limit=abc", 400),
                         ("/api/runs?offset=-1", 400), ("/api/runs/99999999999999999999", 404)]:
        got, _ = service.request("GET", path)
        if got != status:
            fail("GET %s: %d, not %d" % (path, got, status))
    print("PASS the submissions' table (%d cases)" % len(cases))


def twenty_at_once(service, source):
    demo = open(os.path.join(source, "demos/winning-flight.demo"), "rb").read()
    with concurrent.futures.ThreadPoolExecutor(20) as pool:
        answers = list(pool.map(
            lambda n: service.submit(demo, "racer %d" % n, key(0x100 + n), "10.1.0.%d" % n),
            range(20)))
    statuses = sorted(status for status, _ in answers)
    ids = {answer.get("id") for _, answer in answers}
    if statuses != [200] * 19 + [201] or len(ids) != 1:
        fail("twenty identical submissions: %s" % answers)
    runs = service.all_runs()
    if len(runs) != 1:
        fail("twenty identical submissions left %d rows" % len(runs))
    print("PASS twenty identical submissions at once: one row, one id")


def same_verdicts(service, demo_program, source):
    """Every shipped demo, the fuzzer's seeds and the damaged demos: the service finds what
    check finds (a win in the same frame, or none)."""
    files = sorted(glob.glob(os.path.join(source, "demos/*.demo")) +
                   glob.glob(os.path.join(source, "fuzz/seeds/*")) +
                   glob.glob(os.path.join(source, "tests/demo/bad/*")))
    for n, path in enumerate(files):
        check = subprocess.run([demo_program, "check", path], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
        won = None
        for line in check.stdout.decode().splitlines():
            if line.startswith("won ") and line != "won -":
                won = int(line.split()[1])
        status, answer = service.submit(open(path, "rb").read(), "check", key(0xC),
                                        "10.2.0.%d" % n)
        if won is None and status != 422:
            fail("%s: check finds no win, the service answers %d %s" % (path, status, answer))
        if won is not None and (status not in (200, 201) or answer["frames"] != won):
            fail("%s: check wins in %s, the service answers %d %s" % (path, won, status, answer))
        if check.returncode != 0 and not answer.get("error", "").startswith("line "):
            fail("%s: check refuses it, the service says %s" % (path, answer))
    print("PASS %d demos judged as check judges them" % len(files))


def kill_in_a_burst(program, folder, database, source):
    fastest = open(os.path.join(source, "demos/fastest.demo"), "rb").read()
    service = Service(program, folder, database, ["--rate", "100000"])
    acknowledged = {}

    def send(n):
        try:
            status, answer = service.submit(idle_before(fastest, n + 1), "burst", key(0xE))
        except (OSError, SystemExit):
            return  # killed before it answered: not acknowledged
        if status in (200, 201):
            acknowledged[answer["id"]] = 717 + n + 1

    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        futures = [pool.submit(send, n) for n in range(120)]
        while len(acknowledged) < 20 and not all(f.done() for f in futures):
            time.sleep(0.02)
        service.stop(kill=True)
        concurrent.futures.wait(futures)
    service.start()
    listed = {run["id"]: run["frames"] for run in service.all_runs()}
    lost = [i for i in acknowledged if listed.get(i) != acknowledged[i]]
    if lost:
        fail("kill -9 lost acknowledged runs: %s" % lost)
    service.stop()
    print("PASS kill -9 in a burst: all %d acknowledged runs kept (%d listed)"
          % (len(acknowledged), len(listed)))


def reverify(program, folder, source):
    """reverify holds (never deletes) a run that does not win in its stored frames, naming it; the
    others stay published. The stored frames are changed behind the service's back to make one."""
    import sqlite3
    database = os.path.join(folder, "reverify.sqlite")
    service = Service(program, folder, database, ["--trusted-proxy", "127.0.0.1"])
    for n, name in enumerate(["fastest", "guided"]):
        demo = open(os.path.join(source, "demos", name + ".demo"), "rb").read()
        status, _ = service.submit(demo, name, key(0x50 + n), "10.3.0.%d" % n)
        if status != 201:
            fail("reverify: %s not taken" % name)
    service.stop()
    with sqlite3.connect(database) as db:
        db.execute("UPDATE runs SET frames = frames + 1 WHERE player = 'guided'")
    result = subprocess.run([program, "reverify", "--database", database], cwd=folder,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out = result.stdout.decode()
    if result.returncode != 0 or "held run 2 by guided: wins in 1569 frames" not in out or \
            "2 runs replayed, 1 held" not in out:
        fail("reverify: status %d: %s %s" % (result.returncode, out, result.stderr.decode()))
    with sqlite3.connect(database) as db:
        rows = db.execute("SELECT player, held IS NULL FROM runs ORDER BY id").fetchall()
    if rows != [("fastest", 1), ("guided", 0)]:
        fail("reverify left %s" % rows)
    service.start()
    if [run["player"] for run in service.all_runs()] != ["fastest"]:
        fail("a held run is still listed")
    service.stop()
    print("PASS reverify holds a run that no longer wins in its frames, and deletes nothing")


def sigterm_in_flight(program, folder):
    """SIGTERM while a long replay runs: its answer is still given, then the service exits 0."""
    service = Service(program, folder, os.path.join(folder, "sigterm.sqlite"))
    day = b"driftle-demo 1\n- *5184000\nend 5184000\n"  # 24 hours without a win
    with concurrent.futures.ThreadPoolExecutor(1) as pool:
        answer = pool.submit(service.submit, day, "late", key(0x7))
        time.sleep(0.5)
        service.process.terminate()
        status, body = answer.result()
    if status != 422 or "no run in it wins" not in body.get("error", ""):
        fail("the request in flight at SIGTERM: %d %s" % (status, body))
    if service.process.wait(timeout=60) != 0:
        fail("SIGTERM: status %d" % service.process.returncode)
    print("PASS SIGTERM finishes the request in flight and exits 0")


def busy_database(program, folder, source):
    """Another writer holding the database past the busy timeout: 503, never 500; then it works."""
    import sqlite3
    database = os.path.join(folder, "busy.sqlite")
    service = Service(program, folder, database)
    demo = open(os.path.join(source, "demos/fastest.demo"), "rb").read()
    holder = sqlite3.connect(database, isolation_level=None)
    holder.execute("BEGIN EXCLUSIVE")
    status, answer = service.submit(demo, "ace", key(0xA))
    holder.execute("ROLLBACK")
    holder.close()
    if status != 503 or not answer.get("error"):
        fail("a busy database: %d %s" % (status, answer))
    status, _ = service.submit(demo, "ace", key(0xA))
    if status != 201:
        fail("after the database was free again: %d" % status)
    service.stop()
    print("PASS a busy database is answered 503")


def bad_start(program, folder):
    """A database that cannot be opened, or is newer than the program: one line, status 1."""
    import sqlite3
    newer = os.path.join(folder, "newer.sqlite")
    with sqlite3.connect(newer) as db:
        db.execute("CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY)")
        db.execute("INSERT INTO schema_migrations VALUES (999)")
    for database in [os.path.join(folder, "no such folder", "records.sqlite"), folder,
                     "postgresql://nobody@127.0.0.1:1/none", newer]:
        result = subprocess.run([program, "--database", database, "--listen", "127.0.0.1:1"],
                                cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=30)
        lines = result.stderr.decode().splitlines()
        if result.returncode != 1 or len(lines) != 1 or "driftle-records: " not in lines[0]:
            fail("a database that cannot be used (%s): status %d, %s"
                 % (database, result.returncode, lines))
    print("PASS a database that cannot be opened or migrated: one line, status 1")


def main():
    program, demo_program, source = map(os.path.abspath, sys.argv[1:4])
    use_postgres = sys.argv[4:5] == ["--postgres"]
    folder = tempfile.mkdtemp(prefix="driftle-records-test-")
    postgres = Postgres() if use_postgres else None
    try:
        if postgres:
            unit = subprocess.run([os.path.abspath(sys.argv[5]),
                                   "--gtest_filter=RecordsDatabase.Postgres*"],
                                  env=dict(os.environ, DRIFTLE_RECORDS_TEST_POSTGRES=database_for(
                                      folder, postgres, "unit")),
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            output = unit.stdout.decode()
            if unit.returncode != 0 or "[  PASSED  ] 1 test" not in output:
                fail("the PostgreSQL settings:\n" + output)
            print("PASS PostgreSQL's settings read back")
        service = Service(program, folder, database_for(folder, postgres, "table"),
                          ["--rate", str(RATE), "--trusted-proxy", "127.0.0.1"])
        submission_table(service, source)
        service.stop()
        service = Service(program, folder, database_for(folder, postgres, "twenty"),
                          ["--trusted-proxy", "127.0.0.1"])
        twenty_at_once(service, source)
        service.stop()
        service = Service(program, folder, database_for(folder, postgres, "verdicts"),
                          ["--rate", "100000"])
        same_verdicts(service, demo_program, source)
        service.stop()
        kill_in_a_burst(program, folder, database_for(folder, postgres, "burst"), source)
        if postgres is None:
            reverify(program, folder, source)
            sigterm_in_flight(program, folder)
            busy_database(program, folder, source)
            bad_start(program, folder)
    finally:
        if postgres:
            postgres.stop()
        subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    main()
