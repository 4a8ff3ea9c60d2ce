// The board's pages from rows: escaping, ranks and ties, the record's history and its chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/board.h"

namespace driftle {
namespace board {
namespace {

// Makes rows in memory with row() and rowsOf(), passes them to the board's functions and compares
// the results with values written out by hand. Escaping, times, ranks and dates are tested by
// themselves; the later tests chain the steps as a page needs them, ranks first, then
// recordHistory(), then the chart or page, which is searched as a string. The tests change no
// shared state, so they may run in any order. This name carries all five characters that
// escapeHtml() replaces, so a page that misses one of them shows it.
const std::string kHostile = "<script>alert('x')</script>\"&";

Row row(std::int64_t id, int rank, const std::string& player, std::uint32_t frames,
        const std::string& date) {
    Row made;
    made.id = id;
    made.rank = rank;
    made.player = player;
    made.frames = frames;
    made.date = date;
    return made;
}

TEST(BoardEscape, ReplacesEachCharacterThatCanLeaveTextOrAttribute) {
    struct Case {
        std::string in, out;
    };
    // Input is taken as raw text, so an ampersand is replaced even where it already begins an
    // entity. Text must therefore be escaped once: a second pass would show the reader the
    // entities themselves.
    const Case cases[] = {
        {"", ""},
        {"ace_01 -x", "ace_01 -x"},
        {"&", "&amp;"},
        {"<", "&lt;"},
        {">", "&gt;"},
        {"\"", "&quot;"},
        {"'", "&#39;"},
        {"&amp;", "&amp;amp;"},
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"a\"onmouseover=\"b", "a&quot;onmouseover=&quot;b"},
        {"\xc5\xbc\xc3\xb3\xc5\x82w", "\xc5\xbc\xc3\xb3\xc5\x82w"},  // UTF-8 passes untouched
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeHtml(c.in), c.out) << c.in;
    }
}

TEST(BoardEscape, PathSegmentsKeepOnlyPlainCharacters) {
    EXPECT_EQ(encodePathSegment("ace_01-x.y"), "ace_01-x.y");
    EXPECT_EQ(encodePathSegment("a b"), "a%20b");
    // The dots stay but the slash is encoded, so a name cannot split into two path segments.
    EXPECT_EQ(encodePathSegment("../x"), "..%2Fx");
    EXPECT_EQ(encodePathSegment("<\"'>?#&"), "%3C%22%27%3E%3F%23%26");
    EXPECT_EQ(encodePathSegment("\xc5\xbc"), "%C5%BC");
}

TEST(BoardText, SecondsToTheHundredthAsTheGamePrintsThem) {
    struct Case {
        std::uint32_t frames;
        const char* seconds;
    };
    // Frames are sixtieths of a second, rounded to the nearest hundredth: 1 / 60 = 0.0167 gives
    // 0.02, and 59 / 60 = 0.9833 gives 0.98. The last case is the largest 32-bit count, which
    // would wrap if it were multiplied by 100 in 32 bits.
    const Case cases[] = {{0, "0.00"},     {1, "0.02"},   {3, "0.05"},
                          {60, "1.00"},    {572, "9.53"}, {717, "11.95"},
                          {1739, "28.98"}, {59, "0.98"},  {4294967295u, "71582788.25"}};
    for (const Case& c : cases) {
        EXPECT_EQ(secondsText(c.frames), c.seconds) << c.frames;
    }
}

// Ids count from 1 in list order, and ranks stay 0 until a ranking function fills them in. The day
// is 10 + id, so a list of more than 21 runs would pass 31 December and give dates that
// parseDate() refuses.
std::vector<Row> rowsOf(const std::vector<std::pair<std::string, std::uint32_t>>& runs) {
    std::vector<Row> out;
    std::int64_t id = 1;
    for (const auto& run : runs) {
        // Later ids are later runs.
        out.push_back(
            row(id, 0, run.first, run.second, "2026-12-" + std::to_string(10 + id) + "T12:00:00Z"));
        ++id;
    }
    return out;
}

TEST(BoardRanks, EqualFramesShareARankAndTheNextSkips) {
    std::vector<Row> board = rowsOf(
        {{"a", 700}, {"b", 700}, {"c", 710}, {"d", 720}, {"e", 720}, {"f", 720}, {"g", 730}});
    // Ranks are written into the rows in place. A rank is one more than the number of faster runs:
    // c has two ahead of it and gets 3, g has six and gets 7.
    assignRanks(board);
    std::vector<int> ranks;
    ranks.reserve(board.size());
    for (const Row& row : board) {
        ranks.push_back(row.rank);
    }
    EXPECT_EQ(ranks, (std::vector<int>{1, 1, 3, 4, 4, 4, 7}));
}

TEST(BoardRanks, EachPlayersBestWithTheEarlierRunFirstAmongEquals) {
    // Out of order on purpose: the later run of 700 frames (dave's) comes first here.
    std::vector<Row> all =
        rowsOf({{"ace", 760}, {"bo", 700}, {"ace", 717}, {"cy", 800}, {"bo", 690}, {"dave", 700}});
    std::swap(all[0], all[5]);
    // ace's 717 replaces 760 and bo's 690 replaces 700, so the only 700 left is dave's and no tie
    // remains among the four rows.
    const std::vector<Row> best = bestOfEachPlayer(all);
    ASSERT_EQ(best.size(), 4u);
    struct Expected {
        const char* player;
        std::uint32_t frames;
        int rank;
    };
    const Expected expected[] = {{"bo", 690, 1}, {"dave", 700, 2}, {"ace", 717, 3}, {"cy", 800, 4}};
    for (std::size_t i = 0; i < best.size(); ++i) {
        EXPECT_EQ(best[i].player, expected[i].player) << i;
        EXPECT_EQ(best[i].frames, expected[i].frames) << i;
        EXPECT_EQ(best[i].rank, expected[i].rank) << i;
    }

    // Two players tied: the earlier run is listed first, and both have rank 1.
    std::vector<Row> tied = {row(9, 0, "late", 700, "2026-12-16T10:00:00Z"),
                             row(3, 0, "early", 700, "2026-12-15T10:00:00Z")};
    const std::vector<Row> ranked = bestOfEachPlayer(tied);
    ASSERT_EQ(ranked.size(), 2u);
    EXPECT_EQ(ranked[0].player, "early");
    EXPECT_EQ(ranked[1].player, "late");
    EXPECT_EQ(ranked[0].rank, 1);
    EXPECT_EQ(ranked[1].rank, 1);
}

TEST(BoardDates, OnlyISODatesInUTCParse) {
    struct Case {
        const char* date;
        bool parses;
        std::int64_t time;
    };
    // A bare date means midnight, and a time may follow a T or a space; an offset such as +02:00
    // is refused, not converted. 86401 is one day of 86400 seconds plus one. The cases in 2000 and
    // 2024 fall just after and on a leap day, so a wrong leap rule would show.
    const Case cases[] = {
        {"1970-01-01", true, 0},
        {"1970-01-02T00:00:01Z", true, 86401},
        {"2000-03-01 00:00:00", true, 951868800},
        {"2026-12-16T13:04:05Z", true, 1797426245},
        {"2024-02-29T00:00:00Z", true, 1709164800},
        {"", false, 0},
        {"2026-13-01", false, 0},
        {"2026-12-32", false, 0},
        {"2026-12-16T25:00:00Z", false, 0},
        {"2026-12-16T13:04:05+02:00", false, 0},
        {"<script>", false, 0},
        {"2026-1a-16", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a parser that returned true without setting the
        // time would fail even for 1970-01-01, whose time is 0.
        std::int64_t time = -1;
        EXPECT_EQ(parseDate(c.date, time), c.parses) << c.date;
        if (c.parses) {
            EXPECT_EQ(time, c.time) << c.date;
        }
    }
}

TEST(BoardHistory, OnlyRunsThatBeatEveryEarlierRunAreSteps) {
    // The list is out of date order, so the runs have to be put in order before they are compared.
    // By date the frames are 900, 950, 900, 717, 800 and 700, and the best so far changes at 900,
    // 717 and 700. Run f would beat them all with 600, but without a date it has no place in the
    // order.
    std::vector<Row> runs = {
        row(4, 0, "d", 717, "2026-12-04T00:00:00Z"),  // new record
        row(1, 0, "a", 900, "2026-12-01T00:00:00Z"),  // first run: first record
        row(2, 0, "b", 950, "2026-12-02T00:00:00Z"),  // slower: no step
        row(3, 0, "c", 900, "2026-12-03T00:00:00Z"),  // a tie is no new record
        row(5, 0, "e", 800, "2026-12-05T00:00:00Z"),  // slower than the record by then
        row(6, 0, "f", 600, "not a date"),            // left out
        row(7, 0, "g", 700, "2026-12-07T00:00:00Z"),  // new record
    };
    const std::vector<RecordStep> steps = recordHistory(runs);
    std::vector<std::int64_t> ids;
    ids.reserve(steps.size());
    for (const RecordStep& step : steps) {
        ids.push_back(step.id);
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 4, 7}));
}

TEST(BoardChart, StepsRunFlatThenDownAndStayAboveTheBound) {
    std::vector<Row> runs = {row(1, 0, "a", 1739, "2026-12-01T00:00:00Z"),
                             row(2, 0, "b", 900, "2026-12-05T00:00:00Z"),
                             row(3, 0, "c", 717, "2026-12-09T00:00:00Z")};
    const int width = 640, height = 240;
    const std::vector<ChartPoint> points = stepChartPoints(recordHistory(runs), width, height);
    // Start, then a flat run and a drop per new record, then the current record to the edge.
    ASSERT_EQ(points.size(), 6u);
    // Odd points end a flat stretch, even ones a drop. Point 1 is the second record's date at the
    // first one's height, point 2 the second's own height, 3 and 4 the same for the third, and 5
    // the right end.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const bool flat = points[i].y == points[i - 1].y && points[i].x > points[i - 1].x;
        const bool drop = points[i].x == points[i - 1].x && points[i].y > points[i - 1].y;
        EXPECT_TRUE(i % 2 == 1 ? flat : drop) << "point " << i;
    }
    // Dates spread over the width: the middle record stands halfway.
    EXPECT_NEAR(points[1].x - points[0].x, points[3].x - points[1].x, 0.01);
    EXPECT_DOUBLE_EQ(points.back().x, width - 14.0);
    // Every point lies inside the chart, and above the bound's line (y grows downwards).
    const std::string svg = stepChartSvg(recordHistory(runs), width, height);
    const std::size_t at = svg.find("class=\"chart-bound\"");
    ASSERT_NE(at, std::string::npos);
    // The search starts at the class name, so y1 has to follow it in the element. The 4 skips the
    // attribute's name, equals sign and opening quote, and stod stops at the closing one.
    const double boundY = std::stod(svg.substr(svg.find("y1=\"", at) + 4));
    for (const ChartPoint& point : points) {
        EXPECT_GE(point.x, 0);
        EXPECT_LE(point.x, width);
        EXPECT_GE(point.y, 0);
        EXPECT_LT(point.y, boundY);
    }
    EXPECT_NE(svg.find("<polyline class=\"chart-step\""), std::string::npos);
}

TEST(BoardChart, OneRunAndNoRunStillDraw) {
    // The earliest and latest dates are the same here, so a scale that divided by the time between
    // them would divide by zero. The single step still has to give a line with some length.
    const std::vector<RecordStep> one = recordHistory({row(1, 0, "a", 717, "2026-12-01")});
    const std::vector<ChartPoint> points = stepChartPoints(one, 640, 240);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].y, points[1].y);
    EXPECT_LT(points[0].x, points[1].x);
    EXPECT_NE(stepChartSvg({}).find("No run yet"), std::string::npos);
    EXPECT_TRUE(stepChartPoints({}, 640, 240).empty());
}

// Every page holds the hostile name only as text: no tag of it, no attribute broken out of.
TEST(BoardPages, AHostileNameIsTextOnEveryPage) {
    const Row run = row(42, 1, kHostile, 717, "2026-12-16T13:04:05Z");
    const std::string pages[] = {
        boardPage({run}, false, recordHistory({run})),
        boardPage({run}, true, recordHistory({run})),
        playerPage(kHostile, {run}),
        runPage(run),
        notFoundPage("player", kHostile),
    };
    // The first two searches show that no raw form got through. The third demands the escaped
    // name, so a page that simply dropped the name would fail as well.
    for (const std::string& page : pages) {
        EXPECT_EQ(page.find("<script"), std::string::npos) << page;
        EXPECT_EQ(page.find("alert('x')"), std::string::npos) << page;
        EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&quot;&amp;"),
                  std::string::npos)
            << page;
    }
    // The player's link keeps the name inside its path segment.
    EXPECT_NE(
        pages[0].find("href=\"/players/%3Cscript%3Ealert%28%27x%27%29%3C%2Fscript%3E%22%26\""),
        std::string::npos);
    // A date from the store is escaped too.
    const std::string odd = runPage(row(1, 0, "a", 717, "<b>\"x"));
    EXPECT_EQ(odd.find("<b>"), std::string::npos);
}

TEST(BoardPages, TheBoardShowsRunsTheBoundAndTheSwitch) {
    std::vector<Row> board = rowsOf({{"ace", 717}, {"bo", 717}, {"cy", 1739}});
    assignRanks(board);
    const std::string page = boardPage(board, false, recordHistory(board));
    // The bound comes before the first run: the line no run can cross.
    const std::size_t bound = page.find("Proven lower bound: 9.53 s, 572 frames");
    const std::size_t first = page.find("11.95 s");
    ASSERT_NE(bound, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(bound, first);
    // This is bo's row, id 2, which ties with ace at 717 frames and so has rank 1 too; cy's then
    // takes 3. The string spans three cells, so it also fixes the order of the columns.
    const char* const firstRow =
        "<td class=\"rank\">1</td><td class=\"num\"><a href=\"/runs/2\">11.95 s</a></td>"
        "<td class=\"num frames\">717";
    for (const char* part : {"<th scope=\"col\">Rank</th>", firstRow, "<td class=\"rank\">3</td>",
                             "href=\"/api/runs/3/demo\"", "28.98 s", "href=\"/?all=1\"",
                             "<svg class=\"chart\"", "href=\"/board.css\""}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // The first such address on the page has to be the SVG namespace, which is an identifier and
    // is not fetched. A style or font from another host ahead of it would make the two positions
    // differ.
    EXPECT_EQ(page.find("http://"), page.find("http://www.w3.org/2000/svg"));
    EXPECT_EQ(page.find("https://"), std::string::npos);
}

TEST(BoardPages, ARunsPageGivesItsCheckLineDownloadAndRace) {
    const std::string page = runPage(row(42, 3, "ace", 717, "2026-12-16T13:04:05Z"));
    // The check line's file name, the download link and the race command all carry the row's id,
    // 42, while the time is worked out from its frames: 717 / 60 = 11.95.
    for (const char* part :
         {"won 717", "driftle-demo check run-42.demo", "href=\"/api/runs/42/demo\"",
          "driftle-demo race --run 42", "11.95 s", "href=\"/players/ace\""}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
}

TEST(BoardPages, AHeldRunsPageSaysWhyAndGivesNoDownload) {
    Row held = row(7, 0, "ace", 500, "2026-12-16T13:04:05Z");
    // The angle brackets are there to show that the reason is escaped just as a name is.
    held.held = "faster than the proven bound <572>";
    const std::string page = runPage(held);
    EXPECT_NE(page.find("faster than the proven bound &lt;572&gt;"), std::string::npos);
    EXPECT_EQ(page.find("/api/runs/7/demo"), std::string::npos);
    EXPECT_EQ(page.find("race --run 7"), std::string::npos);
}

}  // namespace
}  // namespace board
}  // namespace driftle
