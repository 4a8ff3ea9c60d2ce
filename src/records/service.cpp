/*
 * Turns HTTP requests into calls on the store and the replays, and their results into JSON
 * answers. A submission passes two stages: its headers are gathered into an Announced and judged
 * by admit, and only then is the body read and given to intake, which replays it, stores it and
 * reads the kept run back. The reading routes fetch rows and format them, the lists from a pool
 * that may differ from the one written to. Route bodies run inside one wrapper that turns database
 * errors into answers. The start time of a request is kept per thread, set by the early handlers
 * and read by the logger.
 */
#include "records/service.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <iostream>
#include <mutex>

#include "records/replays.h"
#include "sim/demo_file.h"
#include "trial/log.h"

namespace driftle::records {

namespace {

using nlohmann::json;

// A missing limit gives 50 rows; one above 500 is answered with 400, not cut down to 500.
constexpr int kDefaultLimit = 50;
constexpr int kMaxLimit = 500;

Answer error(int status, const std::string& message) {
    return {status, json{{"error", message}}};
}

bool isHexKey(const std::string& key) {
    if (key.size() != 64) {
        return false;
    }
    for (char c : key) {
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // above 127 can be.
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// The key of "Bearer KEY", lowercased, or "".
std::string bearerKey(const std::string& authorization) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. It is exact: "bearer" in lower case does not pass.
    const std::string prefix = "Bearer ";
    if (authorization.rfind(prefix, 0) != 0) {
        return "";
    }
    std::string key = authorization.substr(prefix.size());
    if (!isHexKey(key)) {
        return "";
    }
    // The service hashes the key's text, so without this the same key sent in capitals would count
    // as another key and lose its name.
    for (char& c : key) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

void send(httplib::Response& res, const Answer& answer) {
    res.status = answer.status;
    // The texts are ASCII (names are checked, the reader quotes only printable bytes); should one
    // not be UTF-8, it is answered with a replacement character rather than an exception.
    res.set_content(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
}

// A request refused before its body was read. Its connection ends with it, as every one does
// (set_keep_alive_max_count(1) below: cpp-httplib then says Connection: close).
void refuseUnread(httplib::Response& res, const Answer& answer) {
    send(res, answer);
}

// The client's address: the last one a trusted proxy appended to X-Forwarded-For.
std::string clientAddress(const httplib::Request& req, const ServiceConfig& config) {
    // The header is read only when the peer itself is the configured proxy; otherwise a client
    // could choose the address under which its submissions are counted.
    if (!config.trustedProxy.empty() && req.remote_addr == config.trustedProxy &&
        req.has_header("X-Forwarded-For")) {
        std::string list = req.get_header_value("X-Forwarded-For");
        // From "a, b" this takes "b", the entry the proxy added; whatever stands before it came in
        // with the request. If the last entry is blank, the peer's own address is used.
        const std::size_t comma = list.rfind(',');
        std::string last = comma == std::string::npos ? list : list.substr(comma + 1);
        const std::size_t begin = last.find_first_not_of(' ');
        const std::size_t end = last.find_last_not_of(' ');
        if (begin != std::string::npos) {
            return last.substr(begin, end - begin + 1);
        }
    }
    return req.remote_addr;
}

// Only gathers the headers and judges nothing, so that the handler for Expect and the submission
// route work from the same values.
Announced announced(const httplib::Request& req, const ServiceConfig& config) {
    Announced a;
    a.address = clientAddress(req, config);
    a.chunked = req.has_header("Transfer-Encoding");
    a.hasLength = req.has_header("Content-Length");
    if (a.hasLength) {
        const std::string text = req.get_header_value("Content-Length");
        // stoull stops at the first character that is no digit, so "12x" uses 2 of 3 characters
        // and is not taken as 12. An unreadable or overflowing length becomes SIZE_MAX, which the
        // size checks then refuse as too large.
        try {
            std::size_t used = 0;
            const unsigned long long length = std::stoull(text, &used);
            a.length = used == text.size() ? static_cast<std::size_t>(length) : SIZE_MAX;
        } catch (const std::exception&) {
            a.length = SIZE_MAX;
        }
    }
    a.encoding = req.get_header_value("Content-Encoding");
    a.player = req.get_header_value("Driftle-Player");
    a.authorization = req.get_header_value("Authorization");
    return a;
}

// A number from the query, within [low, high]; `fallback` when absent; nullopt when malformed.
std::optional<int> queryNumber(const httplib::Request& req, const char* name, int fallback, int low,
                               int high) {
    if (!req.has_param(name)) {
        return fallback;
    }
    const std::string text = req.get_param_value(name);
    // Nine digits at most keep stoi below 1000000000, so it cannot overflow a 32-bit int. Signs
    // and spaces are malformed too, as only digits pass.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int value = std::stoi(text);
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Expects digits only, which the routes' patterns ensure. Eighteen digits fit a 64-bit integer, so
// stoll cannot overflow; a longer id gives nullopt, which the routes answer like a run that does
// not exist.
std::optional<std::int64_t> pathId(const std::string& text) {
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    return std::stoll(text);
}

// Runs a route's body; a database fault is answered 503 when busy, else 500 (the service's own).
template <typename Body>
void guarded(httplib::Response& res, Body&& body) {
    // Only database errors are caught here; others reach the server's exception handler. The
    // error's own text goes to the log, and the client gets a general message.
    try {
        body();
    } catch (const DatabaseError& e) {
        std::cerr << "driftle-records: " << e.what() << std::endl;
        send(res, e.busy ? error(503, "the database is busy; try again")
                         : error(500, "the database failed"));
    }
}

// When the request began, for the log (a request is served on one thread).
thread_local std::chrono::steady_clock::time_point requestStart;

}  // namespace

// Wall-clock time, because these stamps are stored and compared between processes; the durations
// in the log use the steady clock instead.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Milliseconds are cut off: 1999 gives 1970-01-01T00:00:01Z. gmtime_r fills the caller's struct,
// where gmtime would share one buffer between threads.
std::string isoDate(std::int64_t unixMs) {
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool validPlayerName(const std::string& name) {
    if (name.empty() || name.size() > 24) {
        return false;
    }
    // Stays true only while each character is a digit: "1234" is refused, while the '-' in "12-34"
    // clears it. The ranges are spelled out so that the locale has no say in what a letter is.
    bool digitsOnly = true;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != ' ' && c != '-' && c != '_') {
            return false;
        }
        digitsOnly = digitsOnly && digit;
    }
    return !digitsOnly;
}

json runJson(const RunRow& run) {
    json out{{"id", run.id},
             {"rank", run.rank},
             {"player", run.player},
             {"frames", run.frames},
             {"seconds", secondsText(run.frames)},
             {"date", isoDate(run.submittedMs)}};
    // The field is left out for a published run, so its presence alone tells a client that the run
    // is held.
    if (!run.held.empty()) {
        out["held"] = run.held;
    }
    return out;
}

Answer admit(Pool& pool, const ServiceConfig& config, const Announced& request) {
    // Comes first, so a submission refused by a later check still counts against its address. The
    // count includes the present one: with a rate of 60 the 60th in the window passes and the 61st
    // gets 429.
    if (noteSubmission(pool, request.address, nowMs()) > config.rate) {
        return error(429, "more than " + std::to_string(config.rate) +
                              " runs from this address in the last minute");
    }
    if (request.chunked || !request.hasLength) {
        return error(411, "a run is sent with its Content-Length, not chunked");
    }
    if (!request.encoding.empty()) {
        return error(415, "a run is sent as it is, without a Content-Encoding");
    }
    // This trusts only the announced length; the bytes that really arrive are measured again by
    // the route and by intake.
    if (request.length > config.maxDemo) {
        return error(413, "a demo is at most " + std::to_string(config.maxDemo) + " bytes");
    }
    if (!validPlayerName(request.player)) {
        return error(400,
                     "the Driftle-Player header names the player: 1 to 24 letters, digits, "
                     "spaces, '-' and '_', not all digits");
    }
    if (bearerKey(request.authorization).empty()) {
        return error(400,
                     "the Authorization header is 'Bearer' and the player's key, 64 hex digits");
    }
    // An empty Answer has status 0, which the caller takes as leave to read the body.
    return {};
}

// Expects headers that admit has accepted: bearerKey gives "" for a malformed one, and that would
// be hashed like a key. The cheap checks come before the replay, and no transaction is open while
// the child runs.
Answer intake(Pool& pool, const ServiceConfig& config, const Announced& request,
              const std::string& body) {
    if (body.size() > config.maxDemo) {
        return error(413, "a demo is at most " + std::to_string(config.maxDemo) + " bytes");
    }
    const std::string keyHash = sha256Hex(bearerKey(request.authorization));
    // An early look that spares a replay for a name already taken. It claims nothing; storeRun
    // decides for good.
    if (nameClaim(pool, request.player, keyHash) == Claim::Other) {
        return error(403, "the name '" + request.player + "' belongs to another key");
    }
    Verdict verdict;
    std::string why;
    // Full and Failed say nothing about the demo itself, so both answer 503 and the sender may try
    // again. Only a finished replay can lead to 422.
    switch (verifyInChild(config.verifier, body, config.maxReplays, verdict, why)) {
        case ChildOutcome::Full:
            return error(503, "every replay is busy; try again");
        case ChildOutcome::Failed:
            std::cerr << "driftle-records: a replay failed: " << why << std::endl;
            return error(503, "the run could not be replayed now; try again");
        case ChildOutcome::Done:
            break;
    }
    if (!verdict.ok) {
        return error(422, verdict.reason);
    }
    // Frames and demo are taken from the verdict and not from the body, so what is stored is what
    // the replay gave back.
    NewRun run;
    run.identity = verdict.identity;
    run.player = request.player;
    run.keyHash = keyHash;
    run.frames = verdict.frames;
    run.submittedMs = nowMs();
    run.demo = verdict.demo;
    run.demoVersion = kDemoVersion;
    run.gameVersion = DRIFTLE_GAME_VERSION;
    // Strictly below: with a bound of 572 frames, a run of 571 is held and one of 572 is
    // published.
    if (verdict.frames < config.lowerBound) {
        // Faster than the proof allows: a fault in the simulation or the proof, not a record.
        run.held =
            "faster than the proven bound of " + std::to_string(config.lowerBound) + " frames";
    }
    // Another key may have claimed the name while the replay ran, so the claim is judged again
    // inside the storing transaction.
    const Stored stored = storeRun(pool, run);
    if (stored.claim == Claim::Other) {
        return error(403, "the name '" + request.player + "' belongs to another key");
    }
    // Only a new row is logged, so sending the same held run again does not repeat the line.
    if (!run.held.empty() && stored.created) {
        std::cerr << "driftle-records: run " << stored.id << " by " << run.player
                  << " held: " << run.frames << " frames, " << run.held << std::endl;
    }
    // Read back because a run sent before keeps its first row, whose id and state may differ from
    // what was just built, and because the rank is worked out by the query.
    const std::optional<RunRow> kept = findRun(pool, stored.id);
    if (!kept) {
        return error(503, "the run was kept but cannot be read now; try again");
    }
    json out{{"id", kept->id},
             {"rank", kept->rank},
             {"frames", kept->frames},
             {"seconds", secondsText(kept->frames)}};
    // Goes by the stored row and not by `run`: a run published at first and held since answers 200
    // with its reason. A new run gives 202 when held and 201 when published.
    if (!kept->held.empty()) {
        out["held"] = kept->held;
        return {stored.created ? 202 : 200, out};
    }
    return {stored.created ? 201 : 200, out};
}

void registerRecords(httplib::Server& server, Pool& pool, const ServiceConfig& config) {
    // Nothing larger than a demo is read into memory, on any route.
    server.set_payload_max_length(config.maxDemo + 1);
    // One request per connection: cpp-httplib would read the body of a request refused unread as
    // the next request, and a response cannot end the connection itself.
    server.set_keep_alive_max_count(1);

    // Unhandled lets the routing go on as usual; this handler only starts the clock.
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - requestStart)
                            .count();
        // One lock for all threads, so that the pieces of two log lines do not mix.
        static std::mutex mutex;
        std::lock_guard<std::mutex> lock(mutex);
        std::cerr << req.method << ' ' << req.path << ' ' << res.status << ' ' << ms << " ms"
                  << std::endl;
    });
    // cpp-httplib would answer 100 Continue to any such request; one that is refused anyway is
    // refused before its body is sent.
    server.set_expect_100_continue_handler([&config](const httplib::Request& req,
                                                     httplib::Response& res) {
        // A request refused here never reaches the pre-routing handler, so the clock must be
        // started here as well; otherwise the log would measure from an earlier request on this
        // thread.
        requestStart = std::chrono::steady_clock::now();
        const Announced a = announced(req, config);
        Answer answer;
        // Judges only what needs no database. The rate, name and key are left to admit, so a
        // request refused here is not counted against its address, and one let through is still
        // checked in full.
        if (a.chunked || !a.hasLength) {
            answer = error(411, "a run is sent with its Content-Length, not chunked");
        } else if (!a.encoding.empty()) {
            answer = error(415, "a run is sent as it is, without a Content-Encoding");
        } else if (a.length > config.maxDemo) {
            answer = error(413, "a demo is at most " + std::to_string(config.maxDemo) + " bytes");
        } else {
            // 100 tells the library to send the interim answer and go on to the body; another
            // status means the response already filled in is the final one.
            return 100;
        }
        refuseUnread(res, answer);
        return answer.status;
    });
    // Catches what guarded lets through, such as a failed allocation, so that the client still
    // gets a JSON answer.
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
            send(res, error(500, "the service failed"));
        });

    server.Get("/healthz", [&pool](const httplib::Request&, httplib::Response& res) {
        guarded(res, [&] {
            // Goes to the database on purpose: the service reports itself healthy only if a
            // statement can really be run.
            pool.lease()->query("SELECT 1");
            send(res, {200, json{{"ok", true}}});
        });
    });

    // Taking a ContentReader makes the library call the handler before it reads the body, which is
    // what lets admit refuse a submission unread.
    server.Post("/api/runs", [&pool, &config](const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader& reader) {
        guarded(res, [&] {
            const Announced a = announced(req, config);
            const Answer refused = admit(pool, config, a);
            if (refused.status != 0) {
                refuseUnread(res, refused);
                return;
            }
            std::string body;
            bool over = false;
            reader([&](const char* data, std::size_t length) {
                // Checked before appending, so `body` never grows past maxDemo; exactly maxDemo
                // bytes are accepted. Returning false stops the reading.
                if (body.size() + length > config.maxDemo) {
                    over = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
            if (over) {
                refuseUnread(res, error(413, "a demo is at most " + std::to_string(config.maxDemo) +
                                                 " bytes"));
                return;
            }
            send(res, intake(pool, config, a, body));
        });
    });

    // The lists may come from a replica; a run by its id, as its sender reads it back, from the
    // pool.
    Pool* const reads = config.reads ? config.reads : &pool;
    // `reads` is a local of registerRecords, so the handler copies the pointer; a reference to it
    // would dangle once the registration returns.
    server.Get("/api/runs", [reads](const httplib::Request& req, httplib::Response& res) {
        Pool& pool = *reads;
        guarded(res, [&] {
            const std::optional<int> limit = queryNumber(req, "limit", kDefaultLimit, 1, kMaxLimit);
            const std::optional<int> offset = queryNumber(req, "offset", 0, 0, 1000000000);
            if (!limit || !offset) {
                send(res, error(400, "limit is 1 to " + std::to_string(kMaxLimit) +
                                         ", offset 0 or more"));
                return;
            }
            // With all=1 the list has every published run, otherwise one best run for each player.
            // Other values count as if the parameter were absent.
            const bool all = req.get_param_value("all") == "1";
            json runs = json::array();
            for (const RunRow& run :
                 all ? allRuns(pool, *limit, *offset) : rankedBests(pool, *limit, *offset)) {
                runs.push_back(runJson(run));
            }
            send(res, {200, json{{"runs", runs}}});
        });
    });

    server.Get(R"(/api/runs/(\d+))", [&pool](const httplib::Request& req, httplib::Response& res) {
        guarded(res, [&] {
            const std::optional<std::int64_t> id = pathId(req.matches[1]);
            // A held run is found here too, with rank 0 and its reason, so that its sender can see
            // what became of it.
            const std::optional<RunRow> run = id ? findRun(pool, *id) : std::nullopt;
            send(res, run ? Answer{200, runJson(*run)} : error(404, "no such run"));
        });
    });

    server.Get(
        R"(/api/runs/(\d+)/demo)", [&pool](const httplib::Request& req, httplib::Response& res) {
            guarded(res, [&] {
                const std::optional<std::int64_t> id = pathId(req.matches[1]);
                // Unlike the route above, runDemo leaves held runs out, so their demos answer 404.
                const std::optional<std::string> demo = id ? runDemo(pool, *id) : std::nullopt;
                if (!demo) {
                    send(res, error(404, "no such run"));
                    return;
                }
                // The file name is built from the parsed number and not from the path, so an id
                // written as 007 gives run-7.demo.
                res.status = 200;
                res.set_header("Content-Disposition",
                               "attachment; filename=\"run-" + std::to_string(*id) + ".demo\"");
                res.set_content(*demo, "text/plain; charset=us-ascii");
            });
        });

    server.Get(R"(/api/players/([^/]+))",
               [reads](const httplib::Request& req, httplib::Response& res) {
                   Pool& pool = *reads;
                   guarded(res, [&] {
                       const std::string name = req.matches[1];
                       // An impossible name gets the same 404 as an unknown one, without asking
                       // the database.
                       if (!validPlayerName(name)) {
                           send(res, error(404, "no such player"));
                           return;
                       }
                       json runs = json::array();
                       for (const RunRow& run : playerRuns(pool, name)) {
                           runs.push_back(runJson(run));
                       }
                       // playerRuns returns published runs only, so a player whose runs are all
                       // held looks like one who does not exist.
                       if (runs.empty()) {
                           send(res, error(404, "no such player"));
                           return;
                       }
                       send(res, {200, json{{"player", name}, {"runs", runs}}});
                   });
               });
}

}  // namespace driftle::records
