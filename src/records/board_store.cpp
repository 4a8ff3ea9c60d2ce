#include "records/board_store.h"

#include <cstdint>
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

// The record's history in one pass over the runs in date order: each run faster than the fastest
// before it. (A run compared with every earlier run, as a correlated query does, is a pass over
// the runs for each run: minutes with 100,000 of them.)
std::vector<RecordStep> historyOf(records::Pool& pool) {
    records::Pool::Lease lease = pool.lease();
    std::vector<records::SqlRow> rows;
    try {
        rows = lease->query(
            "SELECT id, player, frames, submitted_at FROM (SELECT id, player, frames, submitted_at,"
            " MIN(frames) OVER (ORDER BY submitted_at, id ROWS BETWEEN UNBOUNDED PRECEDING AND 1"
            " PRECEDING) AS before FROM runs WHERE held IS NULL) AS dated"
            " WHERE before IS NULL OR frames < before ORDER BY submitted_at, id");
    } catch (...) {
        lease.discard();
        throw;
    }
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

Source storeSource(records::Pool& pool) {
    Source source;
    source.board = [&pool](bool all, int limit, int offset) {
        return rowsOf(all ? records::allRuns(pool, limit, offset)
                          : records::rankedBests(pool, limit, offset));
    };
    source.history = [&pool] { return historyOf(pool); };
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
