// The records service's HTTP side: its routes, registered on a cpp-httplib server, and the intake
// of a submitted run as a function of the request's parts, callable without a socket (the tests
// and the fuzzing call it). It keeps nothing of its own between requests: runs, names and the
// rate counts all live in the database, so that several instances can serve one board.
#pragma once

#include <httplib.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "records/database.h"
#include "records/store.h"

namespace driftle::records {

constexpr int kDefaultPort = 8460;
constexpr std::size_t kDefaultMaxDemo = std::size_t{256} * 1024;
constexpr int kDefaultRate = 60;
// The fewest frames in which any run can win (docs/fastest-run.md): a faster one is held.
constexpr std::uint32_t kLowerBound = 572;

struct ServiceConfig {
    int rate = kDefaultRate;   // submissions an address may send in a minute
    std::string trustedProxy;  // its X-Forwarded-For names the client
    std::size_t maxDemo = kDefaultMaxDemo;
    std::string verifier;                    // driftle-verify, which replays one demo
    int maxReplays = 8;                      // replays running at once in this instance
    std::uint32_t lowerBound = kLowerBound;  // a run faster than this is held
    Pool* reads = nullptr;  // the lists' reads (a replica, --read-database); null: the pool's
};

// An answer: its status and its JSON body. (A JSON value's constructors may throw, which the
// analysis reads into the struct's own.)
struct Answer {      // NOLINT(bugprone-exception-escape)
    int status = 0;  // 0: none yet (the request goes on)
    nlohmann::json body;
};

// The headers of a submission that are judged before its body is read, in the service's order:
// 429 rate, 411 chunked or no length, 415 any Content-Encoding, 413 over the limit, 400 a bad
// name or key. Status 0 when the body may be read.
struct Announced {
    std::string address;
    bool chunked = false;
    bool hasLength = false;
    std::size_t length = 0;
    std::string encoding;
    std::string player;         // Driftle-Player
    std::string authorization;  // the whole Authorization header
};
Answer admit(Pool& pool, const ServiceConfig& config, const Announced& request);

// The rest of a submission, its body read: 413, 403 a name another key claimed, 422 a demo that
// is malformed or has no win that counts, then 201 {id, rank, frames, seconds} for a run taken,
// 202 for a run held (faster than the proven bound), or 200 with the first id for the same run.
Answer intake(Pool& pool, const ServiceConfig& config, const Announced& request,
              const std::string& body);

// A run as the API writes it: {id, rank, player, frames, seconds, date}.
nlohmann::json runJson(const RunRow& run);
// "2026-12-16T13:05:09Z"
std::string isoDate(std::int64_t unixMs);
std::int64_t nowMs();

// Whether the name may be a player's: 1 to 24 letters, digits, spaces, '-' and '_', not all
// digits.
bool validPlayerName(const std::string& name);

// Registers the records' routes and the request log on the server: GET /healthz, POST and GET
// /api/runs, GET /api/runs/ID, /api/runs/ID/demo, /api/players/NAME. The pool and the
// configuration must outlive the server.
void registerRecords(httplib::Server& server, Pool& pool, const ServiceConfig& config);

}  // namespace driftle::records
