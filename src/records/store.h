// The records' queries, as plain rows: the service's, the board's and reverify's. Every function
// takes the pool and leases a connection of its own; each throws DatabaseError
// (records/database.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/database.h"

namespace driftle::records {

// A run as the board shows it. `rank` is 0 where a list does not rank it (a held run).
struct RunRow {
    std::int64_t id = 0;
    int rank = 0;
    std::string player;
    std::uint32_t frames = 0;
    std::int64_t submittedMs = 0;  // Unix time in milliseconds
    std::string held;              // "" when published, else why it is held
    int demoVersion = 0;
    std::string gameVersion;
};

// Each player's best published run, ranked: equal frames share a rank, the earlier run first.
std::vector<RunRow> rankedBests(Pool& pool, int limit, int offset);
// Every published run, ranked among them all the same way.
std::vector<RunRow> allRuns(Pool& pool, int limit, int offset);
// A player's published runs, fastest first, each ranked as it would be among the bests.
std::vector<RunRow> playerRuns(Pool& pool, const std::string& name);
// One run, published or held.
std::optional<RunRow> findRun(Pool& pool, std::int64_t id);
// A published run's stored demo.
std::optional<std::string> runDemo(Pool& pool, std::int64_t id);
// The record's history: each published run that was faster than every run before it, oldest
// first.
std::vector<RunRow> recordHistory(Pool& pool);
// Where a time would rank among the players' bests.
int rankOf(Pool& pool, std::uint32_t frames);

// Notes a submission from `address` now and returns how many it has sent in the minute up to now,
// this one counted; older notes are dropped.
int noteSubmission(Pool& pool, const std::string& address, std::int64_t nowMs);

// Whether the name is free, the key's (by its hash), or another key's.
enum class Claim { Free, Mine, Other };
Claim nameClaim(Pool& pool, const std::string& name, const std::string& keyHash);

// A verified run to keep.
struct NewRun {
    std::string identity;
    std::string player;
    std::string keyHash;
    std::uint32_t frames = 0;
    std::int64_t submittedMs = 0;
    std::string demo;
    int demoVersion = 0;
    std::string gameVersion;
    std::string held;  // "" to publish it
};
struct Stored {
    Claim claim = Claim::Mine;  // Other: the name was claimed by another key, nothing was kept
    bool created = false;       // false: the same run was there already, `id` is its
    std::int64_t id = 0;
};
// Keeps the run in one transaction, claiming its name for the key when free: one row per run
// (UNIQUE on its identity, the first sender keeping it), and the player's best brought up to date.
Stored storeRun(Pool& pool, const NewRun& run);

// --- Reverify ---

struct StoredDemo {
    std::int64_t id = 0;
    std::string player;
    std::uint32_t frames = 0;
    std::string demo;
};
// Every published run with its demo, oldest first (`afterId`: from the one after it), at most
// `limit`.
std::vector<StoredDemo> publishedDemos(Pool& pool, std::int64_t afterId, int limit);
// Holds a run, saying why, and brings its player's best up to date. Never deletes.
void holdRun(Pool& pool, std::int64_t id, const std::string& why);

}  // namespace driftle::records
