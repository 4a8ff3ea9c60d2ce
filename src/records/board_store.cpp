#include "records/board_store.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/service.h"
#include "records/store.h"

namespace driftle {
namespace board {

namespace {

Row rowOf(const records::RunRow& run) {
    Row row;
    row.id = run.id;
    row.rank = run.rank;
    row.player = run.player;
    row.frames = run.frames;
    row.date = records::isoDate(run.submittedMs);
    row.rules = "demo format " + std::to_string(run.demoVersion) + ", Driftle " + run.gameVersion;
    row.held = run.held;
    return row;
}

std::vector<records::SqlRow> read(records::Pool& pool, const std::string& sql,
                                  const std::vector<records::SqlValue>& params) {
    records::Pool::Lease lease = pool.lease();
    try {
        return lease->query(sql, params);
    } catch (...) {
        lease.discard();
        throw;
    }
}

std::int64_t number(const records::SqlValue& value) {
    return std::stoll(value.value_or("0"));
}

// A page of each player's best, ranked: the page's rows read through the bests' index, and one
// count of the faster bests for the first of them. (Counting again for every row, as the API's
// query does, is a pass over the bests for each row: a third of a second with 20,000 players.)
std::vector<Row> bestsPage(records::Pool& pool, int limit, int offset) {
    const std::vector<records::SqlRow> rows =
        read(pool,
             "SELECT r.id, r.player, r.frames, r.submitted_at, r.demo_version, r.game_version"
             " FROM bests b JOIN runs r ON r.id = b.run_id"
             " ORDER BY b.frames, b.submitted_at, b.run_id LIMIT $1 OFFSET $2",
             {std::to_string(limit), std::to_string(offset)});
    std::vector<Row> page;
    for (const records::SqlRow& row : rows) {
        Row made;
        made.id = number(row.at(0));
        made.player = row.at(1).value_or("");
        made.frames = static_cast<std::uint32_t>(number(row.at(2)));
        made.date = records::isoDate(number(row.at(3)));
        made.rules = "demo format " + std::to_string(number(row.at(4))) + ", Driftle " +
                     row.at(5).value_or("");
        page.push_back(made);
    }
    if (page.empty()) {
        return page;
    }
    const int first =
        static_cast<int>(number(read(pool, "SELECT COUNT(*) + 1 FROM bests WHERE frames < $1",
                                     {std::to_string(page.front().frames)})
                                    .at(0)
                                    .at(0)));
    // Sorted by frames: a row's rank is the first's plus the rows before the first of its frames.
    for (std::size_t i = 0; i < page.size(); ++i) {
        page[i].rank = i > 0 && page[i].frames == page[i - 1].frames ? page[i - 1].rank
                                                                     : first + static_cast<int>(i);
    }
    return page;
}

// The record's history in one pass over the runs in date order: each run faster than the fastest
// before it. (A run compared with every earlier run, as a correlated query does, is a pass over
// the runs for each run: minutes with 100,000 of them.)
std::vector<RecordStep> historyOf(records::Pool& pool) {
    const std::vector<records::SqlRow> rows = read(
        pool,
        "SELECT id, player, frames, submitted_at FROM (SELECT id, player, frames, submitted_at,"
        " MIN(frames) OVER (ORDER BY submitted_at, id ROWS BETWEEN UNBOUNDED PRECEDING AND 1"
        " PRECEDING) AS before FROM runs WHERE held IS NULL) AS dated"
        " WHERE before IS NULL OR frames < before ORDER BY submitted_at, id",
        {});
    std::vector<RecordStep> steps;
    for (const records::SqlRow& row : rows) {
        const std::int64_t ms = std::stoll(row.at(3).value_or("0"));
        steps.push_back({records::isoDate(ms), ms / 1000,
                         static_cast<std::uint32_t>(std::stoul(row.at(2).value_or("0"))),
                         std::stoll(row.at(0).value_or("0")), row.at(1).value_or("")});
    }
    return steps;
}

std::vector<Row> rowsOf(const std::vector<records::RunRow>& runs) {
    std::vector<Row> rows;
    rows.reserve(runs.size());
    for (const records::RunRow& run : runs) {
        rows.push_back(rowOf(run));
    }
    return rows;
}

}  // namespace

constexpr std::chrono::seconds kHistoryAge{10};

Source storeSource(records::Pool& pool) {
    Source source;
    source.board = [&pool](bool all, int limit, int offset) {
        return all ? rowsOf(records::allRuns(pool, limit, offset)) : bestsPage(pool, limit, offset);
    };
    // The history changes only when a record falls, and reading it is a pass over every run: each
    // instance reads it at most once in kHistoryAge, one request reading while the others show
    // what was read before. A new record is in the table at once and on the chart that much later;
    // read every second, the pass (a third of a second with 100,000 runs here) would keep a third
    // of a core from the pages.
    struct History {
        std::mutex mutex;
        std::chrono::steady_clock::time_point read;
        bool known = false;
        bool reading = false;
        std::vector<RecordStep> steps;
    };
    const auto history = std::make_shared<History>();
    source.history = [&pool, history] {
        const auto now = std::chrono::steady_clock::now();
        {
            const std::lock_guard<std::mutex> lock(history->mutex);
            const bool fresh = history->known && now - history->read < kHistoryAge;
            if (fresh || (history->known && history->reading)) {
                return history->steps;
            }
            history->reading = true;
        }
        std::vector<RecordStep> steps;
        try {
            steps = historyOf(pool);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(history->mutex);
            history->reading = false;
            throw;
        }
        const std::lock_guard<std::mutex> lock(history->mutex);
        history->steps = steps;
        history->read = now;
        history->known = true;
        history->reading = false;
        return steps;
    };
    source.player = [&pool](const std::string& name, std::vector<Row>& runs) {
        runs = rowsOf(records::playerRuns(pool, name));
        return !runs.empty();
    };
    source.run = [&pool](std::int64_t id, Row& run) {
        const std::optional<records::RunRow> found = records::findRun(pool, id);
        if (!found) {
            return false;
        }
        run = rowOf(*found);
        return true;
    };
    return source;
}

}  // namespace board
}  // namespace driftle
