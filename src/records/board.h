// The records board as web pages: HTML rendered from rows of the store, a step chart of the
// record's history drawn as SVG, and the board's own stylesheet. Pure functions of their
// arguments: no server, no database. Everything that comes from the store or the URL is escaped
// here, once, at the point where it becomes HTML.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace driftle {
namespace board {

// One run as the board shows it. The store fills these from its own rows.
struct Row {
    std::int64_t id = 0;
    int rank = 0;  // 0: not ranked (a page that lists runs without their place)
    std::string player;
    std::uint32_t frames = 0;
    std::string date;   // as the store keeps it: ISO 8601, UTC ("2026-12-16T13:04:05Z")
    std::string rules;  // the rules it was verified under ("" when not known)
    std::string held;   // "" when published, else why it is held
};

// The fewest frames any run can win in (docs/fastest-run.md): the line no run can cross.
constexpr std::uint32_t kBoundFrames = 572;

// The text with &, <, >, " and ' replaced by their entities: safe in element content and in
// attribute values quoted with either quote.
std::string escapeHtml(const std::string& text);

// The path segment (a player's name) percent-encoded for a link: everything but letters, digits,
// '-', '_' and '.' as %XX, so a name never leaves its segment or its attribute.
std::string encodePathSegment(const std::string& text);

// Frames as seconds to the hundredth ("11.95"), as the service and the game print them.
std::string secondsText(std::uint32_t frames);

// Competition ranks over rows already in board order (fewest frames first, the earlier run first
// among equals): equal frames share a rank, the next rank skips as many (1, 1, 3).
void assignRanks(std::vector<Row>& rows);

// Rows put in board order: fewest frames first, then the earlier date, then the lower id.
void sortForBoard(std::vector<Row>& rows);

// Each player's best run alone, in board order, ranked.
std::vector<Row> bestOfEachPlayer(std::vector<Row> rows);

// One step of the record's history: from `date` on, the fastest run known took `frames`.
struct RecordStep {
    std::string date;
    std::int64_t time = 0;  // seconds since the epoch, UTC
    std::uint32_t frames = 0;
    std::int64_t id = 0;
    std::string player;
};

// Seconds since the epoch of an ISO 8601 UTC date ("YYYY-MM-DD", optionally "THH:MM:SS" and "Z"),
// or false for anything else.
bool parseDate(const std::string& date, std::int64_t& time);

// The record's history from every run, in any order: each run that beat every run before it, by
// date (runs with dates that do not parse are left out).
std::vector<RecordStep> recordHistory(const std::vector<Row>& runs);

// The history as an SVG step chart: time down the y axis in seconds, dates along the x axis, the
// bound as a dashed line below every step. Drawn for a viewBox of width x height; empty history:
// a chart that says there is no run yet.
std::string stepChartSvg(const std::vector<RecordStep>& steps, int width = 640, int height = 240);

// A point of the chart's steps, in the viewBox's coordinates (for the tests and the SVG alike).
struct ChartPoint {
    double x = 0;
    double y = 0;
};
std::vector<ChartPoint> stepChartPoints(const std::vector<RecordStep>& steps, int width,
                                        int height);

// The pages. Each is a whole HTML document linking /board.css, with nothing from another origin.
// The board: `rows` ranked; `all` says whether they are every run or each player's best; `history`
// from every run.
// `page` counts from 1; `more`: a next page follows.
std::string boardPage(const std::vector<Row>& rows, bool all,
                      const std::vector<RecordStep>& history, int page = 1, bool more = false);
// A player's page: their runs (ranked among all runs or not), fastest first.
std::string playerPage(const std::string& player, const std::vector<Row>& runs);
// A run's page: what check prints for it, its download and the command that races it.
std::string runPage(const Row& run);
// The page of a name or run that is not on the board (answered with 404).
std::string notFoundPage(const std::string& what, const std::string& name);
// The page of a board that cannot be read now (answered with 503).
std::string unavailablePage();

// The board's stylesheet, served as /board.css.
const std::string& stylesheet();

}  // namespace board
}  // namespace driftle
