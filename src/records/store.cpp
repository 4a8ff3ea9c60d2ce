/*
 * Keeps runs, name claims and rate notes in SQL tables and hands them out as plain structs. `runs`
 * has a row for each run, where a `held` that is not NULL means unpublished; `bests` has at most
 * one row for each player, the best published run, and most ranks are counted from it. Single
 * reads go through a helper that leases a connection for one statement, while changes run in write
 * transactions. Whatever changes `runs` must bring `bests` into step in the same transaction, as
 * storeRun and holdRun do, or the ranks would be wrong.
 */
#include "records/store.h"

#include <atomic>

namespace driftle::records {

namespace {

constexpr std::int64_t kRateWindowMs = std::int64_t{60} * 1000;

// NULL becomes "", which is how a published run gets the empty `held` that the service tests for.
std::string text(const SqlValue& value) {
    return value ? *value : "";
}
std::int64_t number(const SqlValue& value) {
    return value ? std::stoll(*value) : 0;
}

// Rows of the columns "id, player, frames, submitted_at, held, demo_version, game_version, rank".
constexpr const char* kRunColumns =
    "r.id, r.player, r.frames, r.submitted_at, r.held, r.demo_version, r.game_version";

// The positions follow kRunColumns, so a change there must be made here too. An eighth column is
// taken as the rank; without one the rank is 0 until rankPage fills it.
std::vector<RunRow> runRows(const std::vector<SqlRow>& rows) {
    std::vector<RunRow> runs;
    for (const SqlRow& row : rows) {
        RunRow run;
        run.id = number(row[0]);
        run.player = text(row[1]);
        run.frames = static_cast<std::uint32_t>(number(row[2]));
        run.submittedMs = number(row[3]);
        run.held = text(row[4]);
        run.demoVersion = static_cast<int>(number(row[5]));
        run.gameVersion = text(row[6]);
        run.rank = row.size() > 7 ? static_cast<int>(number(row[7])) : 0;
        runs.push_back(std::move(run));
    }
    return runs;
}

// Each call leases its own connection, so two calls in a row share no transaction and may see
// different states of the database.
std::vector<SqlRow> query(Pool& pool, const std::string& sql, const std::vector<SqlValue>& params) {
    Pool::Lease lease = pool.lease();
    try {
        return lease->query(sql, params);
    } catch (...) {
        lease.discard();
        throw;
    }
}

// The player's best published run, made again from the runs (after one is held).
constexpr const char* kRefreshBest =
    "INSERT INTO bests (player, run_id, frames, submitted_at)"
    " SELECT player, id, frames, submitted_at FROM runs WHERE player = $1 AND held IS NULL"
    " ORDER BY frames, submitted_at, id LIMIT 1";

// Ranks a page of runs in order, beginning at `offset` of the whole list, whose first run has the
// rank `first`: equal frames share a rank, and a run after a faster one is ranked by its place
// (every run before it is faster). One count for the page, instead of one for each run or a rank
// over the whole table.
void rankPage(std::vector<RunRow>& rows, int offset, int first) {
    // With offset 10, first 9 and frames 600, 600, 610 the ranks are 9, 9 and 13: the third run is
    // the 13th of the whole list, and the 12 before it are faster.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].rank = i == 0                                 ? first
                       : rows[i].frames == rows[i - 1].frames ? rows[i - 1].rank
                                                              : offset + static_cast<int>(i) + 1;
    }
}

}  // namespace

std::vector<RunRow> rankedBests(Pool& pool, int limit, int offset) {
    std::vector<RunRow> rows =
        runRows(query(pool,
                      std::string("SELECT ") + kRunColumns +
                          " FROM bests b JOIN runs r ON r.id = b.run_id"
                          " ORDER BY b.frames, b.submitted_at, b.run_id LIMIT $1 OFFSET $2",
                      {std::to_string(limit), std::to_string(offset)}));
    // The first row may tie with runs on the page before, so its rank cannot be taken from the
    // offset and is counted. An empty page has no first row to count from.
    if (!rows.empty()) {
        rankPage(rows, offset, rankOf(pool, rows[0].frames));
    }
    return rows;
}

std::vector<RunRow> allRuns(Pool& pool, int limit, int offset) {
    std::vector<RunRow> rows =
        runRows(query(pool,
                      std::string("SELECT ") + kRunColumns +
                          " FROM runs r WHERE r.held IS NULL"
                          " ORDER BY r.frames, r.submitted_at, r.id LIMIT $1 OFFSET $2",
                      {std::to_string(limit), std::to_string(offset)}));
    if (!rows.empty()) {
        // Counts among all published runs and not among the bests, as this list may show a player
        // several times: one who has the two fastest runs takes ranks 1 and 2 here.
        const std::vector<SqlRow> faster =
            query(pool, "SELECT COUNT(*) + 1 FROM runs WHERE held IS NULL AND frames < $1",
                  {std::to_string(rows[0].frames)});
        rankPage(rows, offset, static_cast<int>(number(faster.at(0)[0])));
    }
    return rows;
}

// Each run is ranked against the players' bests, the player's own included. If nobody else has a
// run, a player with 600 and 650 frames sees ranks 1 and 2.
std::vector<RunRow> playerRuns(Pool& pool, const std::string& name) {
    return runRows(query(pool,
                         std::string("SELECT ") + kRunColumns +
                             ", (SELECT COUNT(*) FROM bests f WHERE f.frames < r.frames) + 1"
                             " FROM runs r WHERE r.player = $1 AND r.held IS NULL"
                             " ORDER BY r.frames, r.submitted_at, r.id",
                         {name}));
}

// Held runs are returned as well, with rank 0, since they have no place on the board.
std::optional<RunRow> findRun(Pool& pool, std::int64_t id) {
    std::vector<RunRow> rows =
        runRows(query(pool,
                      std::string("SELECT ") + kRunColumns +
                          ", CASE WHEN r.held IS NULL THEN"
                          " (SELECT COUNT(*) FROM bests f WHERE f.frames < r.frames) + 1 ELSE 0 END"
                          " FROM runs r WHERE r.id = $1",
                      {std::to_string(id)}));
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows[0];
}

std::optional<std::string> runDemo(Pool& pool, std::int64_t id) {
    const std::vector<SqlRow> rows =
        query(pool, "SELECT demo FROM runs WHERE id = $1 AND held IS NULL", {std::to_string(id)});
    if (rows.empty()) {
        return std::nullopt;
    }
    return text(rows[0][0]);
}

// A run counts if no earlier published run was as fast or faster, so one that only equals the
// record is left out: 700, 650, 650, 600 in order of time give 700, the first 650 and 600. At the
// same millisecond the lower id is the earlier. The ranks stay 0.
std::vector<RunRow> recordHistory(Pool& pool) {
    return runRows(query(pool,
                         std::string("SELECT ") + kRunColumns +
                             " FROM runs r WHERE r.held IS NULL AND NOT EXISTS (SELECT 1 FROM runs"
                             " o WHERE o.held IS NULL AND o.frames <= r.frames AND"
                             " (o.submitted_at < r.submitted_at OR"
                             " (o.submitted_at = r.submitted_at AND o.id < r.id)))"
                             " ORDER BY r.submitted_at, r.id",
                         {}));
}

// One more than the number of players whose best is faster, so equal times share a rank.
int rankOf(Pool& pool, std::uint32_t frames) {
    const std::vector<SqlRow> rows =
        query(pool, "SELECT COUNT(*) + 1 FROM bests WHERE frames < $1", {std::to_string(frames)});
    return static_cast<int>(number(rows.at(0)[0]));
}

int noteSubmission(Pool& pool, const std::string& address, std::int64_t nowMs) {
    // Old notes are dropped by one submission in 64, not by each: concurrent deletes of the same
    // rows would wait for each other's commits, one at a time.
    static std::atomic<unsigned> submissions{0};
    // The counter belongs to this process and begins at 0, so the first submission after a start
    // prunes. Pruning drops notes at or before the limit while the count below takes only later
    // ones, so it never changes a result.
    const bool prune = submissions.fetch_add(1) % 64 == 0;
    return inWriteTransaction(pool, [&](Connection& db) {
        if (prune) {
            db.query("DELETE FROM hits WHERE at <= $1", {std::to_string(nowMs - kRateWindowMs)});
        }
        // The note is written before counting, so the result includes this submission and is at
        // least 1.
        db.query("INSERT INTO hits (address, at) VALUES ($1, $2)",
                 {address, std::to_string(nowMs)});
        const std::vector<SqlRow> rows =
            db.query("SELECT COUNT(*) FROM hits WHERE address = $1 AND at > $2",
                     {address, std::to_string(nowMs - kRateWindowMs)});
        return static_cast<int>(number(rows.at(0)[0]));
    });
}

// Only looks, without a lock: a name that is Free now may belong to another key by the time
// storeRun runs.
Claim nameClaim(Pool& pool, const std::string& name, const std::string& keyHash) {
    const std::vector<SqlRow> rows =
        query(pool, "SELECT key_hash FROM players WHERE name = $1", {name});
    if (rows.empty()) {
        return Claim::Free;
    }
    return text(rows[0][0]) == keyHash ? Claim::Mine : Claim::Other;
}

// Ends its transaction by itself because inWriteTransaction commits whenever its work returns,
// while a refused name and a repeated run are ordinary results that must be rolled back.
Stored storeRun(Pool& pool, const NewRun& run) {
    Pool::Lease lease = pool.lease();
    Connection& db = *lease;
    try {
        db.beginWrite();
        Stored stored;
        // Claims the name if it is free and then reads who owns it, so there is no gap between
        // checking and claiming. The comparison below serves a new claim and an old one alike.
        db.query(
            "INSERT INTO players (name, key_hash, claimed_at) VALUES ($1, $2, $3)"
            " ON CONFLICT (name) DO NOTHING",
            {run.player, run.keyHash, std::to_string(run.submittedMs)});
        const std::vector<SqlRow> owner =
            db.query("SELECT key_hash FROM players WHERE name = $1", {run.player});
        if (owner.empty() || text(owner[0][0]) != run.keyHash) {
            stored.claim = Claim::Other;
        } else {
            // When the identity is already stored, RETURNING gives no row, and that is how a
            // repeated run is recognised.
            const std::vector<SqlRow> inserted = db.query(
                "INSERT INTO runs (identity, player, frames, submitted_at, demo, demo_version,"
                " game_version, held) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)"
                " ON CONFLICT (identity) DO NOTHING RETURNING id",
                {run.identity, run.player, std::to_string(run.frames),
                 std::to_string(run.submittedMs), run.demo, std::to_string(run.demoVersion),
                 run.gameVersion, run.held.empty() ? SqlValue() : SqlValue(run.held)});
            if (!inserted.empty()) {
                stored.created = true;
                stored.id = number(inserted[0][0]);
                // A held run must not enter the bests, or it would count in the ranks.
                if (run.held.empty()) {
                    // Replaces the player's best only when strictly faster: against a best of 600,
                    // another 600 changes nothing and the older run stays, while 599 takes its
                    // place.
                    db.query(
                        "INSERT INTO bests (player, run_id, frames, submitted_at)"
                        " VALUES ($1, $2, $3, $4) ON CONFLICT (player) DO UPDATE SET"
                        " run_id = excluded.run_id, frames = excluded.frames,"
                        " submitted_at = excluded.submitted_at"
                        " WHERE excluded.frames < bests.frames",
                        {run.player, std::to_string(stored.id), std::to_string(run.frames),
                         std::to_string(run.submittedMs)});
                }
            } else {
                // The first sender keeps it: a conflict waited for its commit, so it is there.
                stored.id = number(
                    db.query("SELECT id FROM runs WHERE identity = $1", {run.identity}).at(0)[0]);
            }
        }
        // Nothing of a refused name or of a run already kept is left behind (not even a claim).
        db.query(stored.created ? "COMMIT" : "ROLLBACK");
        return stored;
    } catch (...) {
        // A failure of the rollback is swallowed so that the caller gets the first error, which
        // tells the cause.
        try {
            db.query("ROLLBACK");
        } catch (...) {
        }
        lease.discard();
        throw;
    }
}

// Pages by id: the caller passes the last id it received, and an empty result means the end.
// Unlike an offset, this skips nothing when an earlier run is held between two pages.
std::vector<StoredDemo> publishedDemos(Pool& pool, std::int64_t afterId, int limit) {
    std::vector<StoredDemo> demos;
    for (const SqlRow& row :
         query(pool,
               "SELECT id, player, frames, demo FROM runs WHERE held IS NULL AND id > $1"
               " ORDER BY id LIMIT $2",
               {std::to_string(afterId), std::to_string(limit)})) {
        demos.push_back({number(row[0]), text(row[1]), static_cast<std::uint32_t>(number(row[2])),
                         text(row[3])});
    }
    return demos;
}

void holdRun(Pool& pool, std::int64_t id, const std::string& why) {
    inWriteTransaction(pool, [&](Connection& db) {
        const std::vector<SqlRow> rows = db.query(
            "UPDATE runs SET held = $2 WHERE id = $1 RETURNING player", {std::to_string(id), why});
        // An unknown id updates no row, and then nothing else is touched.
        if (!rows.empty()) {
            // The old best must go first, since the refresh is a plain insert and a player has one
            // row. If no published run is left, the refresh inserts nothing and the player drops
            // off the board.
            db.query("DELETE FROM bests WHERE player = $1", {rows[0][0]});
            db.query(kRefreshBest, {rows[0][0]});
        }
        // inWriteTransaction keeps the result of its work in a variable, so the work has to return
        // some value; this one is not used.
        return 0;
    });
}

}  // namespace driftle::records
