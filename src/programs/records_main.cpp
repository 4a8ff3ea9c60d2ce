// driftle-records: the records service. Every run it is sent is replayed by the game's own rules
// in a process of its own before it is ranked; the runs live in SQLite or PostgreSQL.
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "records/board_store.h"
#include "records/database.h"
#include "records/replays.h"
#include "records/service.h"
#include "records/store.h"
#include "trial/demo_files.h"

namespace {

namespace rec = driftle::records;

constexpr const char* kUsage =
    "usage: driftle-records [--listen ADDR:PORT] [--database URL] [--rate N]\n"
    "                       [--read-database URL]\n"
    "                       [--trusted-proxy ADDR] [--max-demo BYTES]\n"
    "       driftle-records reverify [--database URL]\n"
    "       driftle-records --help\n";
constexpr const char* kDetails =
    "\n"
    "Serves the records of Driftle's time trial over HTTP: every run sent to it is replayed\n"
    "by the game's rules in a process of its own, and ranked by its frames.\n"
    "\n"
    "  --listen ADDR:PORT     where to serve (default 127.0.0.1:8460)\n"
    "  --database URL         records.sqlite in the working folder (default), a SQLite\n"
    "                         file's path, or postgresql://USER@HOST:PORT/NAME\n"
    "  --rate N               runs one address may send in a minute (default 60)\n"
    "  --read-database URL    the board and the lists of runs read from this copy (a\n"
    "                         streaming replica); submissions and runs by id the primary\n"
    "  --trusted-proxy ADDR   take the client's address from this proxy's X-Forwarded-For\n"
    "  --max-demo BYTES       the largest demo taken (default 262144)\n"
    "\n"
    "  reverify   replay every published run under the current rules; hold (never delete)\n"
    "             any that no longer wins in the same frame, naming it\n"
    "\n"
    "The API: GET /healthz; POST /api/runs (the demo as the body, Driftle-Player: NAME,\n"
    "Authorization: Bearer KEY); GET /api/runs[?limit=&offset=&all=1], /api/runs/ID,\n"
    "/api/runs/ID/demo, /api/players/NAME. See docs/records.md.\n";

int failStart(const std::string& message) {
    std::cerr << "driftle-records: " << message << std::endl;
    return 1;
}

bool parseNumber(const std::string& text, unsigned long long low, unsigned long long high,
                 unsigned long long& value) {
    // stoull would accept a leading sign or space, and throws on a number too large for it. Digits
    // only, and at most 12 of them, keep both out: the largest value that reaches it is
    // 999999999999.
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoull(text);
    // `value` is set even when it is out of range: 70000 as a port leaves 70000 in it and returns
    // false, so a caller may use it only on true.
    return value >= low && value <= high;
}

// Replays every published run; holds the ones that no longer win in their frames.
int reverify(rec::Pool& pool, const std::string& verifier) {
    // The paging goes by run id and not by a count of rows, so holding runs on the way does not
    // shift where the next batch begins. It relies on each batch coming in rising order of id.
    std::int64_t after = 0;
    int checked = 0;
    int held = 0;
    for (;;) {
        const std::vector<rec::StoredDemo> batch = rec::publishedDemos(pool, after, 100);
        if (batch.empty()) {
            break;
        }
        for (const rec::StoredDemo& run : batch) {
            after = run.id;
            rec::Verdict verdict;
            std::string why;
            // Done means that the replay was carried out, whatever its verdict. Anything else says
            // nothing about the run, so the pass stops with status 1 rather than hold a run for a
            // failure of the verifier.
            if (rec::verifyInChild(verifier, run.demo, 1, verdict, why) !=
                rec::ChildOutcome::Done) {
                return failStart("run " + std::to_string(run.id) + ": " + why);
            }
            ++checked;
            // Winning is not enough, because runs are ranked by their frames: a run stored with
            // 1500 frames that now wins in 1498 is held just like one that no longer wins.
            if (!verdict.ok || verdict.frames != run.frames) {
                const std::string reason =
                    verdict.ok
                        ? "wins in " + std::to_string(verdict.frames) +
                              " frames under the current rules, not " + std::to_string(run.frames)
                        : "no longer wins under the current rules: " + verdict.reason;
                rec::holdRun(pool, run.id, reason);
                ++held;
                std::cout << "held run " << run.id << " by " << run.player << ": " << reason
                          << std::endl;
            }
        }
    }
    std::cout << checked << " runs replayed, " << held << " held" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    driftle::platform::ignoreBrokenPipe();
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string listen = "127.0.0.1:" + std::to_string(rec::kDefaultPort);
    std::string database = "records.sqlite";
    std::string readDatabase;
    rec::ServiceConfig config;
    bool reverifyRuns = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        unsigned long long number = 0;
        if (arg == "--help") {
            std::cout << kUsage << kDetails;
            return 0;
        }
        // A command only in first place; later on, the word is a bad argument unless an option
        // takes it as its value.
        if (arg == "reverify" && i == 0) {
            reverifyRuns = true;
        } else if (arg == "--listen" && hasValue) {
            listen = args[++i];
        } else if (arg == "--database" && hasValue) {
            database = args[++i];
        } else if (arg == "--read-database" && hasValue) {
            readDatabase = args[++i];
        } else if (arg == "--rate" && hasValue && parseNumber(args[i + 1], 1, 1000000000, number)) {
            config.rate = static_cast<int>(number);
            ++i;
        } else if (arg == "--trusted-proxy" && hasValue) {
            config.trustedProxy = args[++i];
        } else if (arg == "--max-demo" && hasValue &&
                   parseNumber(args[i + 1], 16, 64ull << 20, number)) {
            config.maxDemo = static_cast<std::size_t>(number);
            ++i;
        } else {
            std::cerr << "driftle-records: bad argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    // The replays run driftle-verify, installed beside this program.
    std::error_code ec;
    // On Linux this link names the running program's own file, so the verifier is found whatever
    // the working folder is. If the link cannot be read, `ec` is set and the test below stops the
    // start.
    config.verifier =
        (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "driftle-verify")
            .string();
    if (ec || access(config.verifier.c_str(), X_OK) != 0) {
        return failStart("no driftle-verify beside this program (" + config.verifier + ")");
    }

    // A SQLite file named relative to where the command was called (the installed launcher runs
    // this program in the game's data folder).
    if (database.rfind("postgres", 0) != 0 && database.rfind("sqlite://", 0) != 0) {
        database = driftle::callerFile(database).string();
    }
    rec::Pool pool(database);
    try {
        // One connection brings the schema up to date before any replay or request uses the
        // database, and is released at the end of this block.
        std::unique_ptr<rec::Connection> connection = rec::connect(database);
        rec::migrate(*connection);
    } catch (const rec::DatabaseError& e) {
        return failStart("the database " + database + " cannot be opened: " + e.what());
    }
    if (reverifyRuns) {
        try {
            return reverify(pool, config.verifier);
        } catch (const rec::DatabaseError& e) {
            return failStart(e.what());
        }
    }

    // The last colon is the one before the port, since an IPv6 address has colons of its own:
    // [::1]:8460 gives port 8460 and host [::1], and the brackets come off below to leave ::1 for
    // the bind.
    const std::size_t colon = listen.rfind(':');
    unsigned long long port = 0;
    if (colon == std::string::npos || !parseNumber(listen.substr(colon + 1), 1, 65535, port)) {
        return failStart("--listen takes ADDR:PORT, not '" + listen + "'");
    }
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }

    httplib::Server server;
    // Without --read-database this is a second pool on the main database, which the board's routes
    // below still use, while config.reads stays null. It belongs to main, so the pointer in
    // `config` holds for as long as the server listens.
    rec::Pool reads(readDatabase.empty() ? database : readDatabase);
    config.reads = readDatabase.empty() ? nullptr : &reads;
    rec::registerRecords(server, pool, config);
    driftle::board::addRoutes(server, driftle::board::storeSource(reads));
    // Bound before the watcher thread exists: a port already taken ends the program here, with no
    // thread running that would have to be joined first.
    if (!server.bind_to_port(host, static_cast<int>(port))) {
        return failStart("cannot listen on " + listen);
    }
    // SIGTERM (and Ctrl-C): stop taking connections, finish the requests in flight, exit 0.
    driftle::platform::noteEndRequests();
    std::atomic<bool> done{false};
    // Looks for a request to end every 50 ms. `done` lets the thread leave when the server has
    // ended by itself; without it, the join below would wait for a signal that may never come.
    std::thread watcher([&] {
        while (!done && driftle::platform::endRequest() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        server.stop();
    });
    std::cerr << "driftle-records: serving http://" << listen << " from " << database << std::endl;
    const bool served = server.listen_after_bind();
    done = true;
    watcher.join();
    // A false result counts as a failure only when no end was requested; after a signal the
    // program exits with 0 either way.
    if (!served && driftle::platform::endRequest() == 0) {
        return failStart("the server stopped");
    }
    std::cerr << "driftle-records: stopped" << std::endl;
    return 0;
}
