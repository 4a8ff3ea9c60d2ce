/*
 * Answers GET requests for the board, a player, a run, the stylesheet and the icon. The three page
 * handlers check the text taken from the URL, ask one shared Source for rows and pass them to the
 * renderers of board.h. A malformed page number, or a player or run that is not found, ends in
 * 404; an exception while reading or rendering ends in 503. The stylesheet and icon need no
 * Source, so they are still served when the database cannot answer.
 */
#include "records/board_routes.h"

#include <httplib.h>

#include <exception>
#include <memory>
#include <utility>

namespace driftle {
namespace board {

namespace {

// Nothing from another origin, no inline script or style: a name that slipped past the escaping
// still could not run.
void pageHeaders(httplib::Response& response) {
    response.set_header("Content-Security-Policy",
                        "default-src 'self'; base-uri 'none'; form-action 'self'; "
                        "frame-ancestors 'none'");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Referrer-Policy", "no-referrer");
}

void sendPage(httplib::Response& response, int status, const std::string& html) {
    pageHeaders(response);
    response.status = status;
    // A browser may keep the page but must ask again before showing it, so a new run is not hidden
    // behind an old copy.
    response.set_header("Cache-Control", "no-cache");
    response.set_content(html, "text/html; charset=utf-8");
}

// The database could not answer: the page says so, and the request may be tried again.
void sendUnavailable(httplib::Response& response) {
    response.set_header("Retry-After", "2");
    sendPage(response, 503, unavailablePage());
}

// A page number from the query: 1 when absent, 0 (no such page) when not a small number.
int pageNumber(const httplib::Request& request) {
    if (!request.has_param("page")) {
        return 1;
    }
    const std::string text = request.get_param_value("page");
    // The digits are checked first because stoi alone would take "12abc" as 12 and "-1" as a
    // number. Six digits at most also keep the row offset within an int: page 999999 starts at row
    // 99,999,800.
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoi(text);
}

const char* const kIcon =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\">"
    "<circle cx=\"8\" cy=\"8\" r=\"6.5\" fill=\"#8ab4f8\" stroke=\"#0b57d0\" stroke-width=\"1.5\"/>"
    "</svg>\n";

}  // namespace

void addRoutes(httplib::Server& server, Source given) {
    // The handlers outlive this call, so they share ownership of one Source instead of each
    // holding a copy of its functions.
    const auto source = std::make_shared<const Source>(std::move(given));

    server.Get("/", [source](const httplib::Request& request, httplib::Response& response) {
        const bool all = request.get_param_value("all") == "1";
        const int page = pageNumber(request);
        if (page < 1) {
            sendPage(response, 404, notFoundPage("page", request.get_param_value("page")));
            return;
        }
        try {
            // One row more than a page shows: whether there is a next page.
            std::vector<Row> rows = source->board(all, kRowsPerPage + 1, (page - 1) * kRowsPerPage);
            // With 100 rows to a page, 101 are asked for: 101 back means a next page and the extra
            // row is dropped, while exactly 100 means this page is the last.
            const bool more = rows.size() > static_cast<std::size_t>(kRowsPerPage);
            if (more) {
                rows.pop_back();
            }
            // The history is read before sendPage starts, so if it throws, the response is still
            // untouched when the 503 is written.
            sendPage(response, 200, boardPage(rows, all, source->history(), page, more));
        } catch (const std::exception&) {
            sendUnavailable(response);
        }
    });

    server.Get("/players/(.+)",
               [source](const httplib::Request& request, httplib::Response& response) {
                   const std::string name = request.matches[1];
                   try {
                       std::vector<Row> runs;
                       if (source->player(name, runs)) {
                           sendPage(response, 200, playerPage(name, runs));
                       } else {
                           sendPage(response, 404, notFoundPage("player", name));
                       }
                   } catch (const std::exception&) {
                       sendUnavailable(response);
                   }
               });

    server.Get("/runs/(.+)",
               [source](const httplib::Request& request, httplib::Response& response) {
                   const std::string text = request.matches[1];
                   // Eighteen digits always fit a signed 64-bit id, so stoll cannot overflow.
                   const bool number = !text.empty() && text.size() <= 18 &&
                                       text.find_first_not_of("0123456789") == std::string::npos;
                   try {
                       Row run;
                       // The check must come before stoll, whose exception on text such as "abc"
                       // would be caught below and answered with 503 instead of 404.
                       if (number && source->run(std::stoll(text), run)) {
                           sendPage(response, 200, runPage(run));
                       } else {
                           sendPage(response, 404, notFoundPage("run", text));
                       }
                   } catch (const std::exception&) {
                       sendUnavailable(response);
                   }
               });

    server.Get("/board.css", [](const httplib::Request&, httplib::Response& response) {
        pageHeaders(response);
        response.set_header("Cache-Control", "public, max-age=3600");
        response.set_content(stylesheet(), "text/css; charset=utf-8");
    });

    server.Get("/favicon.svg", [](const httplib::Request&, httplib::Response& response) {
        pageHeaders(response);
        response.set_header("Cache-Control", "public, max-age=86400");
        response.set_content(kIcon, "image/svg+xml");
    });
}

}  // namespace board
}  // namespace driftle
