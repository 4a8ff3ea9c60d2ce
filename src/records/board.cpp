/*
 * Builds the text of a records site from rows of runs: whole HTML pages, an SVG chart and their
 * stylesheet, all returned as strings. Rows are first put in order and ranked, by sortForBoard and
 * then assignRanks or by bestOfEachPlayer, which runs both; the pages print order and ranks as
 * they receive them. recordHistory separately cuts the runs down to those that broke the record,
 * and the chart functions place these steps on one shared scale. Stored text is escaped where it
 * enters the markup, so the small helpers that take a title, a caption or link text expect it
 * already escaped.
 */
#include "records/board.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace driftle {
namespace board {

namespace {

constexpr unsigned kFramesPerSecond = 60;

// A number for an SVG attribute: one decimal, never a locale's comma.
std::string coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The day of a stored date ("2026-12-16"), or the escaped whole when it is not one.
std::string dayOf(const std::string& date) {
    // The time is thrown away; the parse serves as a check. Once it succeeds the first ten
    // characters are known to be digits and hyphens, so they need no escaping.
    std::int64_t time = 0;
    return parseDate(date, time) ? date.substr(0, 10) : escapeHtml(date);
}

// The attribute keeps the whole stored string for machines, while the reader sees the day alone.
std::string timeElement(const std::string& date) {
    return "<time datetime=\"" + escapeHtml(date) + "\">" + dayOf(date) + "</time>";
}

// The name is encoded differently for its two places: percent-encoded as one path segment,
// HTML-escaped as visible text. Swapping the two would break links or markup for names with
// spaces, slashes or ampersands.
std::string playerLink(const std::string& player) {
    return "<a href=\"/players/" + encodePathSegment(player) + "\">" + escapeHtml(player) + "</a>";
}

// The text goes in as it stands, so a caller must pass ready markup; the callers here pass a
// formatted time.
std::string runLink(std::int64_t id, const std::string& text) {
    return "<a href=\"/runs/" + std::to_string(id) + "\">" + text + "</a>";
}

// The suggested file name, such as run-12.demo, is the one the command on runPage refers to, so
// the two have to change together.
std::string demoLink(std::int64_t id) {
    return "<a href=\"/api/runs/" + std::to_string(id) + "/demo\" download=\"run-" +
           std::to_string(id) + ".demo\">demo</a>";
}

// The title is not escaped here: a caller with a player's name in it escapes it first. The body
// and main elements are left open for kFoot to close, so a page has to end with kFoot.
std::string head(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"color-scheme\" content=\"light dark\">\n"
           "<title>" +
           title +
           "</title>\n<link rel=\"stylesheet\" href=\"/board.css\">\n"
           "<link rel=\"icon\" href=\"/favicon.svg\" type=\"image/svg+xml\">\n</head>\n<body>\n"
           "<header><p class=\"site\"><a href=\"/\">Driftle records</a></p></header>\n"
           "<main>\n";
}

const char* const kFoot =
    "</main>\n<footer><p>Every time here was verified by replaying the run with the game's own "
    "simulation. Download a run and <code>driftle-demo check</code> it yourself.</p></footer>\n"
    "</body>\n</html>\n";

// The bound as the table's first row: the line no run can cross.
std::string boundRow(int columns) {
    // The cell spans the whole table, so the count must match the header's columns.
    return "<tr class=\"bound\"><td colspan=\"" + std::to_string(columns) +
           "\">Proven lower bound: " + secondsText(kBoundFrames) + " s, " +
           std::to_string(kBoundFrames) + " frames. No run can be faster.</td></tr>\n";
}

// A table of runs inside its own scrolling box, so that a narrow screen scrolls the table and
// never the page.
std::string runTable(const std::vector<Row>& rows, const std::string& caption, bool ranked,
                     bool withPlayer) {
    // The caption lands both in a quoted attribute and in an element, so it must arrive with its
    // quotes escaped as well as its angle brackets.
    std::ostringstream out;
    // Time, Frames, Date and Run are always there, and Rank and Player add one each: 6 columns on
    // the board, 4 on a player's page. Both colspans depend on this, so a new column has to be
    // counted here.
    const int columns = (ranked ? 1 : 0) + (withPlayer ? 1 : 0) + 4;
    out << "<div class=\"scroll\" tabindex=\"0\" role=\"region\" aria-label=\"" << caption
        << "\">\n<table>\n<caption>" << caption << "</caption>\n<thead><tr>";
    if (ranked) {
        out << "<th scope=\"col\">Rank</th>";
    }
    out << "<th scope=\"col\" class=\"num\">Time</th><th scope=\"col\" class=\"num "
           "frames\">Frames</th>";
    if (withPlayer) {
        out << "<th scope=\"col\">Player</th>";
    }
    out << "<th scope=\"col\">Date</th><th scope=\"col\">Run</th></tr></thead>\n<tbody>\n";
    out << boundRow(columns);
    // The bound's row is written even for an empty table, and this message then stands below it.
    if (rows.empty()) {
        out << "<tr><td colspan=\"" << columns << "\">No run yet.</td></tr>\n";
    }
    for (const Row& row : rows) {
        out << "<tr>";
        if (ranked) {
            out << "<td class=\"rank\">" << row.rank << "</td>";
        }
        // The time heads its row for a screen reader when there is no rank to.
        out << (ranked ? "<td class=\"num\">" : "<th scope=\"row\" class=\"num\">")
            << runLink(row.id, secondsText(row.frames) + " s") << (ranked ? "</td>" : "</th>")
            << "<td class=\"num frames\">" << row.frames << "</td>";
        if (withPlayer) {
            out << "<td class=\"player\">" << playerLink(row.player) << "</td>";
        }
        out << "<td>" << timeElement(row.date) << "</td><td>" << demoLink(row.id) << "</td></tr>\n";
    }
    out << "</tbody>\n</table>\n</div>\n";
    return out.str();
}

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm, proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February are counted as the last months of the year before, which puts a leap
    // day at the very end of the shifted year, where it moves no other month.
    y -= m <= 2;
    // An era is 400 years. Division truncates toward zero, so negative years are moved down first
    // to round toward the earlier era; yoe then stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. The fraction yields the days before each month: for
    // April, (153 * 1 + 2) / 5 = 31, the length of March.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 moves day zero from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 itself the shifted year is 1969, so era is 4, yoe 369, doy 306 and doe 135080;
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads exactly `count` decimal digits, with no sign or space allowed, and fails when the text is
// too short. On a bad character `value` may hold a partial number, so it is to be used only after
// true. The callers ask for at most four digits, which cannot overflow.
bool digitsAt(const std::string& text, std::size_t at, std::size_t count, unsigned& value) {
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

}  // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped again. Both kinds
// of quote are covered, which makes the result fit for attributes as well as element text. Other
// bytes, including those of UTF-8, pass unchanged. Calling it twice on the same text would show
// the entities to the reader.
std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Works on bytes, so a two-byte UTF-8 letter becomes two escapes: é gives %C3%A9. A slash becomes
// %2F and cannot split the segment. The result holds only letters, digits, '-', '_', '.' and '%',
// which is why playerLink puts it into an attribute without further escaping.
std::string encodePathSegment(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte above 127 would be negative and the shift below would index
        // outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                           byte == '.';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// The frames are widened before the multiplication, since 32 bits would overflow above 42949672
// frames. Adding half the divisor does the rounding: 100 frames give (10000 + 30) / 60 = 167,
// shown as 1.67.
std::string secondsText(std::uint32_t frames) {
    // Hundredths rounded half up from whole frames, in integers: no float rounds differently.
    const std::uint64_t hundredths =
        (static_cast<std::uint64_t>(frames) * 100 + kFramesPerSecond / 2) / kFramesPerSecond;
    // The fraction is padded to two digits: 363 frames are 605 hundredths and must read 6.05, not
    // 6.5.
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%02llu",
                  static_cast<unsigned long long>(hundredths / 100),
                  static_cast<unsigned long long>(hundredths % 100));
    return text;
}

// Fewest frames first, then the earlier date, then the lower id, so equal times list the one who
// got there first. Dates are compared as text, which follows time only while they share one
// format.
void sortForBoard(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.frames != b.frames) {
            return a.frames < b.frames;
        }
        if (a.date != b.date) {
            return a.date < b.date;
        }
        return a.id < b.id;
    });
}

// Needs rows already sorted by frames, because it compares each row only with the one before.
// Equal frames share a rank and the next slower row takes its position: 300, 310, 310, 320 frames
// get ranks 1, 2, 2, 4.
void assignRanks(std::vector<Row>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].rank = i > 0 && rows[i].frames == rows[i - 1].frames ? rows[i - 1].rank
                                                                     : static_cast<int>(i) + 1;
    }
}

// Takes its own copy to sort, leaving the caller's rows alone. After the sort the first row met
// for a player is that player's best, and later ones are dropped. Ranks are given after this
// filter, so they count players and not runs. Each row is searched for among the kept ones, so the
// work grows with runs times players.
std::vector<Row> bestOfEachPlayer(std::vector<Row> rows) {
    sortForBoard(rows);
    std::vector<Row> best;
    for (const Row& row : rows) {
        const bool seen = std::any_of(best.begin(), best.end(),
                                      [&](const Row& kept) { return kept.player == row.player; });
        if (!seen) {
            best.push_back(row);
        }
    }
    assignRanks(best);
    return best;
}

// Accepts a date alone or with a time after 'T' or a space, optionally ending in 'Z': "2026-12-16"
// or "2026-12-16T08:30:00Z". The result is seconds since 1970-01-01, with no time zone applied and
// midnight assumed when no time is given. `time` is written only on success.
bool parseDate(const std::string& date, std::int64_t& time) {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length is tested before the hyphens are looked at by index; the order of these
    // conditions keeps the indexing inside the string.
    if (!digitsAt(date, 0, 4, year) || date.size() < 10 || date[4] != '-' || date[7] != '-' ||
        !digitsAt(date, 5, 2, month) || !digitsAt(date, 8, 2, day)) {
        return false;
    }
    std::size_t end = 10;
    if (date.size() > 10) {
        // Here too the test for 19 characters has to come before the colons are indexed.
        if ((date[10] != 'T' && date[10] != ' ') || date.size() < 19 || date[13] != ':' ||
            date[16] != ':' || !digitsAt(date, 11, 2, hour) || !digitsAt(date, 14, 2, minute) ||
            !digitsAt(date, 17, 2, second)) {
            return false;
        }
        end = 19;
        // Nothing may follow the 'Z'. A fraction of a second or an offset such as +01:00 leaves
        // `end` short of the length, and the check below rejects it.
        if (end < date.size() && date[end] == 'Z') {
            ++end;
        }
    }
    static const unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays. A second of 60 is let through for leap
    // seconds; 23:59:60 comes out equal to the next midnight.
    if (end != date.size() || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] ||
        hour > 23 || minute > 59 || second > 60) {
        return false;
    }
    time = daysFromCivil(year, month, day) * 86400 + static_cast<std::int64_t>(hour) * 3600 +
           static_cast<std::int64_t>(minute) * 60 + second;
    return true;
}

// Keeps the runs that were faster than everything before them. In order of time, runs of 400, 420,
// 390 and 390 frames leave 400 and 390. The result therefore falls strictly in frames: its front
// is the slowest record and its back the current one, which the chart relies on.
std::vector<RecordStep> recordHistory(const std::vector<Row>& runs) {
    std::vector<RecordStep> all;
    for (const Row& run : runs) {
        RecordStep step{run.date, 0, run.frames, run.id, run.player};
        // A run whose date cannot be read has no place on a time axis and is left out of the
        // history.
        if (parseDate(run.date, step.time)) {
            all.push_back(step);
        }
    }
    // Sorts by the parsed time, so different date formats still compare correctly; the id settles
    // equal times.
    std::stable_sort(all.begin(), all.end(), [](const RecordStep& a, const RecordStep& b) {
        return a.time != b.time ? a.time < b.time : a.id < b.id;
    });
    std::vector<RecordStep> steps;
    for (const RecordStep& step : all) {
        // Strictly less: equalling the record does not take it from its first holder.
        if (steps.empty() || step.frames < steps.back().frames) {
            steps.push_back(step);
        }
    }
    return steps;
}

namespace {

// The chart's frame inside its viewBox: room on the left for the seconds, below for the dates.
struct Plot {
    // Edges in viewBox units. SVG's y grows downward, so `top` is the smaller number.
    double left, top, right, bottom;
    std::int64_t firstTime, lastTime;
    double fewest, most;  // frames at the bottom and at the top

    // With a single date there is no span to divide by, and everything stands at the left edge.
    double x(std::int64_t time) const {
        if (lastTime == firstTime) {
            return left;
        }
        // The last record's date stands a tenth short of the right edge: the current record
        // holds on past it.
        return left + (right - left) * 0.9 * static_cast<double>(time - firstTime) /
                          static_cast<double>(lastTime - firstTime);
    }
    // Fewer frames are drawn lower, so the line descends as the record improves. The division
    // needs `most` above `fewest`, which plotFor ensures.
    double y(double frames) const {
        return bottom - (bottom - top) * (frames - fewest) / (most - fewest);
    }
};

// The one source of the chart's scale. The line, dots and labels meet only if they are all built
// from the same steps, width and height.
Plot plotFor(const std::vector<RecordStep>& steps, int width, int height) {
    Plot plot{64, 14, static_cast<double>(width) - 14, static_cast<double>(height) - 30, 0, 0,
              0,  0};
    double slowest = kBoundFrames;
    if (!steps.empty()) {
        plot.firstTime = steps.front().time;
        plot.lastTime = steps.back().time;
        // The first step is the slowest, as recordHistory leaves them, so there is no need to
        // search for the maximum.
        slowest = std::max<double>(steps.front().frames, kBoundFrames);
    }
    // The bound sits above the bottom with room for its label, the slowest record a little below
    // the top.
    const double span = std::max(slowest - kBoundFrames, 60.0);
    // The span is at least 60 frames, so the scale never collapses, even with no steps or a record
    // at the bound. For a slowest record 200 frames above the bound, the axis runs from 30 below
    // the bound to 16 above that record; at the minimum span the margins are 9 and 4.8 frames.
    plot.fewest = kBoundFrames - span * 0.15;
    plot.most = slowest + span * 0.08;
    return plot;
}

}  // namespace

// Gives two points for each step: a start, two for every later record, and the end at the right
// edge. A single record makes one flat line, and no steps give no points.
std::vector<ChartPoint> stepChartPoints(const std::vector<RecordStep>& steps, int width,
                                        int height) {
    std::vector<ChartPoint> points;
    if (steps.empty()) {
        return points;
    }
    const Plot plot = plotFor(steps, width, height);
    points.push_back({plot.x(steps.front().time), plot.y(steps.front().frames)});
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // The old record holds until the new one's date, then the line drops to it.
        points.push_back({plot.x(steps[i].time), plot.y(steps[i - 1].frames)});
        points.push_back({plot.x(steps[i].time), plot.y(steps[i].frames)});
    }
    // The current record holds to the chart's right edge.
    points.push_back({plot.right, plot.y(steps.back().frames)});
    return points;
}

std::string stepChartSvg(const std::vector<RecordStep>& steps, int width, int height) {
    const Plot plot = plotFor(steps, width, height);
    std::ostringstream out;
    out << "<svg class=\"chart\" viewBox=\"0 0 " << width << ' ' << height
        << "\" role=\"img\" aria-labelledby=\"chart-title chart-desc\" "
           "xmlns=\"http://www.w3.org/2000/svg\">\n"
        << "<title id=\"chart-title\">The record's history</title>\n<desc id=\"chart-desc\">";
    if (steps.empty()) {
        out << "No run yet.";
    } else {
        out << "The fastest time by date: " << steps.size()
            << (steps.size() == 1 ? " record" : " records") << ", from "
            << secondsText(steps.front().frames) << " s on " << dayOf(steps.front().date) << " to "
            << secondsText(steps.back().frames) << " s on " << dayOf(steps.back().date)
            << ". The proven bound is " << secondsText(kBoundFrames) << " s.";
    }
    out << "</desc>\n";
    // Axes.
    out << "<path class=\"chart-axis\" d=\"M" << coordinate(plot.left) << ' '
        << coordinate(plot.top) << " V" << coordinate(plot.bottom) << " H" << coordinate(plot.right)
        << "\"/>\n";
    // The bound: the line no step can cross.
    const double boundY = plot.y(kBoundFrames);
    out << "<line class=\"chart-bound\" x1=\"" << coordinate(plot.left) << "\" y1=\""
        << coordinate(boundY) << "\" x2=\"" << coordinate(plot.right) << "\" y2=\""
        << coordinate(boundY)
        << "\"/>\n"
        // Its label under it, at the right, clear of the steps above it.
        << "<text class=\"chart-label chart-bound-label\" x=\"" << coordinate(plot.right)
        << "\" y=\"" << coordinate(boundY + 18) << "\" text-anchor=\"end\">proven bound "
        << secondsText(kBoundFrames) << " s</text>\n";
    // Everything below takes the first and last step, so the empty chart has to be closed and
    // returned here, with its axes and bound already drawn.
    if (steps.empty()) {
        out << "<text class=\"chart-label\" x=\"" << coordinate((plot.left + plot.right) / 2)
            << "\" y=\"" << coordinate((plot.top + plot.bottom) / 2)
            << "\" text-anchor=\"middle\">No run yet</text>\n</svg>\n";
        return out.str();
    }
    const std::vector<ChartPoint> points = stepChartPoints(steps, width, height);
    out << "<polyline class=\"chart-step\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        out << (i == 0 ? "" : " ") << coordinate(points[i].x) << ',' << coordinate(points[i].y);
    }
    out << "\"/>\n";
    // Each dot sits where the line reaches the new record. Its nested title names the run's time,
    // player and day, and browsers show it on hover.
    for (const RecordStep& step : steps) {
        out << "<circle class=\"chart-dot\" cx=\"" << coordinate(plot.x(step.time)) << "\" cy=\""
            << coordinate(plot.y(step.frames)) << "\" r=\"3.5\"><title>" << secondsText(step.frames)
            << " s by " << escapeHtml(step.player) << ", " << dayOf(step.date)
            << "</title></circle>\n";
    }
    // The seconds of the first and the current record, and the first and last dates.
    const RecordStep& first = steps.front();
    const RecordStep& last = steps.back();
    // Ends 6 units left of the axis; the extra 4 lower the baseline so that the digits look
    // centred on the record's height.
    out << "<text class=\"chart-label\" x=\"" << coordinate(plot.left - 6) << "\" y=\""
        << coordinate(plot.y(first.frames) + 4) << "\" text-anchor=\"end\">"
        << secondsText(first.frames) << "</text>\n";
    // Steps fall strictly, so equal frames mean a single record, whose label would otherwise be
    // printed twice in the same place.
    if (last.frames != first.frames) {
        out << "<text class=\"chart-label\" x=\"" << coordinate(plot.left - 6) << "\" y=\""
            << coordinate(plot.y(last.frames) + 4) << "\" text-anchor=\"end\">"
            << secondsText(last.frames) << "</text>\n";
    }
    out << "<text class=\"chart-label\" x=\"" << coordinate(plot.left) << "\" y=\""
        << coordinate(plot.bottom + 20) << "\" text-anchor=\"start\">" << dayOf(first.date)
        << "</text>\n";
    // Compares times, not days, so two records on one day still get a label at each end.
    if (last.time != first.time) {
        out << "<text class=\"chart-label\" x=\"" << coordinate(plot.right) << "\" y=\""
            << coordinate(plot.bottom + 20) << "\" text-anchor=\"end\">" << dayOf(last.date)
            << "</text>\n";
    }
    out << "</svg>\n";
    return out.str();
}

// The caller picks and ranks the rows for the page; `all` changes only the links and the caption
// here. Pages count from 1, and `more` says whether another follows. The history is passed
// separately because the rows may be just one page of the board.
std::string boardPage(const std::vector<Row>& rows, bool all,
                      const std::vector<RecordStep>& history, int page, bool more) {
    std::ostringstream out;
    out << head("Driftle records") << "<h1>Driftle records</h1>\n"
        << "<nav aria-label=\"Which runs\"><ul class=\"switch\">"
        << (all ? "<li><a href=\"/\">Each player's best</a></li><li><a href=\"/?all=1\" "
                  "aria-current=\"page\">Every run</a></li>"
                : "<li><a href=\"/\" aria-current=\"page\">Each player's best</a></li><li><a "
                  "href=\"/?all=1\">Every run</a></li>")
        << "</ul></nav>\n"
        << runTable(rows, all ? "Every run, fastest first" : "Each player's best, fastest first",
                    true, true);
    if (page > 1 || more) {
        // The ampersand is written as an entity because this goes straight into an href attribute.
        const std::string base = all ? "/?all=1&amp;page=" : "/?page=";
        out << "<nav aria-label=\"Pages\"><ul class=\"switch\">";
        if (page > 1) {
            // Rows run from fastest to slowest, so the previous page holds the faster runs.
            out << "<li><a href=\"" << base << page - 1 << "\" rel=\"prev\">Faster runs</a></li>";
        }
        out << "<li>Page " << page << "</li>";
        if (more) {
            out << "<li><a href=\"" << base << page + 1 << "\" rel=\"next\">Slower runs</a></li>";
        }
        out << "</ul></nav>\n";
    }
    out << "<section aria-labelledby=\"history\">\n<h2 id=\"history\">The record's history</h2>\n"
        << "<figure>\n"
        << stepChartSvg(history) << "</figure>\n</section>\n"
        << kFoot;
    return out.str();
}

// Expects the runs fastest first, since the front one is announced as the best. A rank above zero
// on it means the player stands on the board. With no runs, the heading and an empty table remain.
std::string playerPage(const std::string& player, const std::vector<Row>& runs) {
    std::ostringstream out;
    const bool ranked = !runs.empty() && runs.front().rank > 0;
    // Escaped here because head inserts its title as it stands.
    out << head(escapeHtml(player) + " - Driftle records") << "<h1 class=\"player\">"
        << escapeHtml(player) << "</h1>\n";
    if (!runs.empty()) {
        out << "<p>Best: " << runLink(runs.front().id, secondsText(runs.front().frames) + " s")
            << " (" << runs.front().frames << " frames)";
        if (ranked) {
            out << ", rank " << runs.front().rank << " on the board";
        }
        out << ". " << runs.size() << (runs.size() == 1 ? " run" : " runs") << " verified.</p>\n";
    }
    out << runTable(runs, "Runs of " + escapeHtml(player) + ", fastest first", false, false)
        << kFoot;
    return out.str();
}

std::string runPage(const Row& run) {
    const std::string id = std::to_string(run.id);
    std::ostringstream out;
    out << head("Run " + id + " - Driftle records") << "<h1>Run " << id << "</h1>\n"
        << "<dl class=\"run\">\n<dt>Time</dt><dd>" << secondsText(run.frames) << " s</dd>\n"
        << "<dt>Frames</dt><dd>" << run.frames << "</dd>\n"
        << "<dt>Player</dt><dd class=\"player\">" << playerLink(run.player) << "</dd>\n"
        << "<dt>Date</dt><dd>" << timeElement(run.date) << "</dd>\n";
    // A rank of zero means the run has no place on the board, and the line is left out.
    if (run.rank > 0) {
        out << "<dt>Rank</dt><dd>" << run.rank << "</dd>\n";
    }
    if (!run.rules.empty()) {
        out << "<dt>Verified under</dt><dd>" << escapeHtml(run.rules) << "</dd>\n";
    }
    // This branch closes the list and the page itself, so anything a held run should also show
    // must be written before it.
    if (!run.held.empty()) {
        // A held run is not on the board and its demo is not given out.
        out << "<dt>Held</dt><dd>" << escapeHtml(run.held) << "</dd>\n</dl>\n" << kFoot;
        return out.str();
    }
    // The sample output repeats this run's frames, so a reader can compare it with what the
    // command prints.
    out << "</dl>\n<h2>Check it</h2>\n<p>" << demoLink(run.id)
        << " (the run from a fresh start to its win), then:</p>\n"
        << "<pre class=\"command\"><code>$ driftle-demo check run-" << id
        << ".demo | grep won\nwon " << run.frames << "</code></pre>\n"
        << "<h2>Race it</h2>\n<p>Fly against its ghost in the time trial:</p>\n"
        << "<pre class=\"command\"><code>$ driftle-demo race --run " << id << "</code></pre>\n"
        << kFoot;
    return out.str();
}

// Both arguments are escaped here, so callers pass plain text. They complete the sentence "No ...
// on the board".
std::string notFoundPage(const std::string& what, const std::string& name) {
    return head("Not found - Driftle records") + "<h1>Not found</h1>\n<p>No " + escapeHtml(what) +
           " <strong class=\"player\">" + escapeHtml(name) +
           "</strong> on the board.</p>\n<p><a href=\"/\">Back to the board</a></p>\n" + kFoot;
}

// Fixed text with no values from the database, so it can be built while the database cannot be
// reached.
std::string unavailablePage() {
    return head("Unavailable - Driftle records") +
           "<h1>The board cannot be read now</h1>\n<p>Its database is busy or unreachable. Try "
           "again in a moment.</p>\n" +
           kFoot;
}

// The string is built on the first call and lives until the program ends, so the reference stays
// valid. The selectors must match the class names written by the functions above. Dark mode
// replaces only the variables, so a new colour needs a value in both sets. Chart text scales with
// the drawing: at 320 pixels wide, 20px labels in a 640-wide viewBox appear about 10 pixels high.
const std::string& stylesheet() {
    // Contrast of text on its background (WCAG 2), the lowest of each pair on the page's
    // background and on the stripe: light #1b1d21 15.4:1, links #0b57d0 5.8:1, muted #4a4f57
    // 7.5:1, the bound #a3261b 6.7:1 on #fdf1ef; dark #e6e8eb 14.7:1, links #8ab4f8 7.8:1, muted
    // #b4bac3 8.4:1, the bound #ffb4a9 10.0:1 on #2a1714.
    static const std::string css = R"css(:root {
  color-scheme: light dark;
  --bg: #ffffff; --fg: #1b1d21; --muted: #4a4f57; --link: #0b57d0; --rule: #d5d8dd;
  --stripe: #f3f5f8; --bound-bg: #fdf1ef; --bound-fg: #a3261b; --step: #0b57d0;
}
@media (prefers-color-scheme: dark) {
  :root {
    --bg: #14161a; --fg: #e6e8eb; --muted: #b4bac3; --link: #8ab4f8; --rule: #3a3f47;
    --stripe: #1c1f24; --bound-bg: #2a1714; --bound-fg: #ffb4a9; --step: #8ab4f8;
  }
}
*, *::before, *::after { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; }
body {
  margin: 0; background: var(--bg); color: var(--fg);
  font: 16px/1.5 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", sans-serif;
}
header, main, footer { max-width: 52rem; margin: 0 auto; padding: 0 1rem; }
header { padding-top: 0.75rem; }
.site { margin: 0; font-weight: 600; }
h1 { font-size: 1.75rem; margin: 0.5rem 0 1rem; }
h2 { font-size: 1.25rem; margin: 2rem 0 0.5rem; }
a { color: var(--link); }
a:focus-visible, .scroll:focus-visible { outline: 2px solid var(--link); outline-offset: 2px; }
h1, .player, dd, p { overflow-wrap: anywhere; }
.switch { list-style: none; display: flex; flex-wrap: wrap; gap: 0.5rem 1.25rem; padding: 0;
  margin: 0 0 1rem; }
.switch a[aria-current="page"] { color: var(--fg); font-weight: 700; text-decoration: none; }
.scroll { max-width: 100%; overflow-x: auto; }
table { border-collapse: collapse; width: 100%; font-variant-numeric: tabular-nums; }
caption { text-align: left; color: var(--muted); padding-bottom: 0.25rem; }
th, td { text-align: left; padding: 0.4rem 0.6rem; border-bottom: 1px solid var(--rule);
  white-space: nowrap; }
td.player { white-space: normal; }
tr.bound td { white-space: normal; }
thead th { border-bottom: 2px solid var(--fg); white-space: nowrap; }
tbody tr:nth-child(even) { background: var(--stripe); }
.num { text-align: right; white-space: nowrap; }
tbody th { font-weight: 400; }
.rank { font-weight: 700; }
tr.bound td { background: var(--bound-bg); color: var(--bound-fg); font-weight: 600;
  border-bottom: 3px dashed var(--bound-fg); }
figure { margin: 0; }
.chart { display: block; width: 100%; height: auto; max-width: 40rem; color: var(--fg); }
.chart-axis { fill: none; stroke: var(--muted); stroke-width: 1; }
.chart-bound { stroke: var(--bound-fg); stroke-width: 2; stroke-dasharray: 6 4; }
.chart-step { fill: none; stroke: var(--step); stroke-width: 2.5; }
.chart-dot { fill: var(--step); }
.chart-label { fill: var(--fg); font-size: 13px; }
.chart-bound-label { fill: var(--bound-fg); }
dl.run { display: grid; grid-template-columns: max-content 1fr; gap: 0.25rem 1rem; }
dl.run dt { color: var(--muted); }
dl.run dd { margin: 0; }
pre { background: var(--stripe); padding: 0.75rem; overflow-x: auto; border-radius: 4px; }
footer { color: var(--muted); font-size: 0.875rem; margin-top: 2rem; padding-bottom: 2rem; }
@media (max-width: 30rem) {
  th, td { padding: 0.35rem 0.25rem; }
  body { font-size: 15px; }
  /* The frames are on each run's page; the rest of the row fits a phone without them. */
  .frames { display: none; }
  /* The chart is drawn 640 wide and shown about half that: its labels drawn larger. */
  .chart-label { font-size: 20px; }
}
)css";
    return css;
}

}  // namespace board
}  // namespace driftle
