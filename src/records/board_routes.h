// The board's pages served by the records service: /, /players/NAME, /runs/ID and the
// stylesheet, with a Content-Security-Policy that keeps every page to the service's own origin.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/board.h"

namespace httplib {
class Server;
}

namespace driftle {
namespace board {

// Where the pages' rows come from: the service's store (or its read replica). Each may throw
// std::exception when the database cannot answer; the page then says so with 503.
struct Source {
    // Ranked rows from `offset` on, at most `limit`: each player's best, or every run when `all`.
    std::function<std::vector<Row>(bool all, int limit, int offset)> board;
    // The runs that each beat every run before them, in date order (the record's history).
    std::function<std::vector<RecordStep>()> history;
    // A player's runs, fastest first, ranked on the board of every run; false: no such player.
    std::function<bool(const std::string& player, std::vector<Row>& runs)> player;
    // One run, ranked on the board of every run; false: no such run.
    std::function<bool(std::int64_t id, Row& run)> run;
};

// Rows on one page of the board; the next are behind a link.
constexpr int kRowsPerPage = 100;

void addRoutes(httplib::Server& server, Source given);

}  // namespace board
}  // namespace driftle
