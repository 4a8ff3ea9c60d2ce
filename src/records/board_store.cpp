#include "records/board_store.h"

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
    source.history = [&pool] {
        std::vector<RecordStep> steps;
        for (const records::RunRow& run : records::recordHistory(pool)) {
            steps.push_back({records::isoDate(run.submittedMs), run.submittedMs / 1000, run.frames,
                             run.id, run.player});
        }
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
