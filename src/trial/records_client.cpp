/*
 * Talks to a records service over HTTP when DRIFTLE_RECORDS_CLIENT is defined; without it, the
 * same functions only report that records are left out. In the full build each command line goes
 * through parse(), and the command then builds one Service for its requests. submit() sends a demo
 * under a name and a key kept in the data folder, listRecords() prints the board, and
 * fetchRecordRun() looks a run up, downloads its demo, checks it and only then writes it to be
 * raced. Failures end in fail() with a one-line reason, including answers that are not the
 * expected JSON.
 */
#include "trial/records_client.h"

#include "trial/demo_files.h"

#ifdef DRIFTLE_RECORDS_CLIENT
#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "platform/platform.h"
#include "sim/demo_file.h"
#include "sim/replay.h"
#include "sim/state.h"
#include "trial/log.h"
#include "trial/player_data.h"
#endif

namespace driftle {

bool recordsBuilt() {
#ifdef DRIFTLE_RECORDS_CLIENT
    return true;
#else
    return false;
#endif
}

#ifndef DRIFTLE_RECORDS_CLIENT

namespace {
int noRecords() {
    return fail("this build has no records (the Windows and portable builds leave them out)");
}
}  // namespace

int recordsCommand(const std::vector<std::string>&) {
    return noRecords();
}

// Looks at the bare words, as parse() exists only in the full build; an option counts here even
// with no value after it.
bool racesARecord(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--rank" || arg == "--player" || arg == "--run") {
            return true;
        }
    }
    return false;
}

// The file name is left untouched here, so a caller must go by the status.
int fetchRecordRun(const std::vector<std::string>&, std::string&) {
    return noRecords();
}

#else

namespace {

using nlohmann::json;

// A demo is at most this long on the service too.
constexpr std::size_t kMaxDownload = std::size_t{256} * 1024;

// The command line of a records command: its options, and the one FILE at most.
struct Options {
    std::string server;
    std::string name;
    std::string rank, player, run;
    std::vector<std::string> files;
    std::string bad;  // the first argument that is not understood
};

// Starts at 1 because args[0] is the command. An option takes the next argument whatever it looks
// like, so `--name --server` gives the name "--server", and a repeated option keeps its last
// value. Nothing is reported here: the commands test `bad` and refuse the options that are not
// theirs.
Options parse(const std::vector<std::string>& args) {
    Options options;
    const char* variable = std::getenv(kRecordsServerVariable);
    // An unset variable and an empty one both give the default; a --server read below overrides
    // either.
    options.server = variable && *variable ? variable : kDefaultRecordsServer;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Points at the field this option fills, or is null for other arguments, so that one
        // branch stores them all.
        std::string* value = arg == "--server" ? &options.server
                             : arg == "--name" ? &options.name
                             : arg == "--rank" ? &options.rank
                             : arg == "--player" ? &options.player
                             : arg == "--run" ? &options.run
                                              : nullptr;
        if (value && hasValue) {
            *value = args[++i];
        } else if (!value && !arg.empty() && arg[0] != '-') {
            options.files.push_back(arg);
        } else if (options.bad.empty()) {
            // Reached by an unknown option, and by a known one that stands last with no value.
            options.bad = arg;
        }
    }
    return options;
}

// The service's client, with bounded waits.
struct Service {
    explicit Service(const std::string& url) : url(url), client(url) {
        // The waits are in seconds, and each bounds its own phase: connecting, reading the answer,
        // sending the request.
        client.set_connection_timeout(5);
        client.set_read_timeout(90);
        client.set_write_timeout(30);
    }
    std::string url;
    httplib::Client client;

    // A one-line reason for a request that got no answer.
    std::string unreachable(const httplib::Result& result) const {
        return "the records service at " + url +
               " cannot be reached: " + httplib::to_string(result.error());
    }
};

// The service's reason for a refusal, from its JSON, else its status.
std::string reasonOf(const httplib::Result& result) {
    // The result is dereferenced, so it must hold an answer: callers test that first. A body that
    // is not JSON throws and ends at the status line below, as does JSON with no string under
    // "error".
    try {
        const json body = json::parse(result->body);
        if (body.contains("error") && body["error"].is_string()) {
            return body["error"].get<std::string>();
        }
    } catch (const std::exception&) {
    }
    return "the service answered " + std::to_string(result->status);
}

// The JSON of a 200 answer, or nullopt with `why`.
std::optional<json> jsonOf(const httplib::Result& result, std::string& why) {
    // Only 200 counts here; submit(), which also accepts 201 and 202, parses its answer itself.
    if (result->status != 200) {
        why = reasonOf(result);
        return std::nullopt;
    }
    try {
        return json::parse(result->body);
    } catch (const std::exception&) {
        why = "the service's answer is not JSON";
        return std::nullopt;
    }
}

// GETs `path` and reads its answer's JSON: nullopt, with `why`, for a service that cannot be
// reached or an answer that is not a 200 of JSON.
std::optional<json> getJson(Service& service, const std::string& path, std::string& why) {
    const httplib::Result result = service.client.Get(path);
    if (!result) {
        why = service.unreachable(result);
        return std::nullopt;
    }
    return jsonOf(result, why);
}

// Finds the folder and has it made before anything is read or written there; "" with `why` when
// either step fails.
std::string dataFolder(std::string& why) {
    std::string folder = platform::dataFolder(why);
    if (!folder.empty() && !platform::makeFolder(folder, why)) {
        return "";
    }
    return folder;
}

// A whole small file, or "" when it cannot be read.
std::string readSmall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buffer[256];
    // The last, short chunk makes read() fail but still counts: 300 bytes come as 256, then 44
    // through gcount(), and a third read of 0 ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // A text of 4096 bytes passes; 4097 give "", the same as an unreadable file.
        if (text.size() > 4096) {
            return "";
        }
    }
    // Line ends are dropped so that a key measures exactly 64 characters and a name compares equal
    // to the one given on the command line.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The player's key: read from the data folder, else made once from the system's random generator
// and written there readable by the player alone (mkstemp makes its file 0600), renamed into place
// whole. "" with `why` when none can be had.
std::string playerKey(const std::string& folder, std::string& why) {
    const std::string path = folder + "/" + kRecordsKeyFile;
    std::string key = readSmall(path);
    if (key.size() == 64 && key.find_first_not_of("0123456789abcdef") == std::string::npos) {
        return key;
    }
    // Something else is in the file: it is left for the player to move, since writing a new key
    // over it would lose what it holds.
    if (!key.empty()) {
        why = path + " is not a key (64 hex digits); move it aside to make a new one";
        return "";
    }
    std::random_device random;
    static const char* hex = "0123456789abcdef";
    // Eight random words of 32 bits give eight digits each, 64 in all. The lowest four bits come
    // first, so 0x1234abcd becomes "dcba4321".
    for (int i = 0; i < 64; i += 8) {
        std::uint32_t word = random();
        for (int j = 0; j < 8; ++j, word >>= 4) {
            key += hex[word & 15];
        }
    }
    // mkstemp() replaces the six X's in place, so afterwards `temporary` holds the real name. It
    // lies in the same folder because link() cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        why = path + ": " + std::strerror(errno);
        return "";
    }
    const std::string line = key + "\n";
    // The whole line must be written and flushed before link() gives it the final name, so that a
    // reader of `path` does not find half a key.
    const bool written =
        write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && fsync(fd) == 0;
    close(fd);
    // link() never replaces a key another driftle-demo made meanwhile.
    if (!written || (link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST)) {
        // The reason is taken before unlink(), which may change errno.
        why = path + ": " + std::strerror(errno);
        unlink(temporary.c_str());
        return "";
    }
    // Only the temporary name goes; the key stays under `path`.
    unlink(temporary.c_str());
    // Reads back what `path` now holds, so when another process linked its key first, both use
    // that one instead of the one generated here.
    return playerKey(folder, why);
}

int submit(const Options& options) {
    std::string why;
    const std::string folder = dataFolder(why);
    if (folder.empty()) {
        return fail("no data folder: " + why);
    }
    // With no FILE, the player's best in the data folder is sent.
    const std::string file = options.files.empty() ? folder + "/" + kBestFile : options.files[0];
    Demo demo;
    if (loadDemo(file, demo) != kDone) {
        return kFailed;
    }
    // What is sent is the parsed demo written out again, not the file's own bytes.
    std::ostringstream bytes;
    writeDemo(bytes, demo);
    const std::string namePath = folder + "/" + kRecordsNameFile;
    // The name is settled before the key, so a command without a name stops before a key is made.
    const std::string name = options.name.empty() ? readSmall(namePath) : options.name;
    if (name.empty()) {
        return fail("give the name to send your runs under with --name NAME (it is remembered)");
    }
    const std::string key = playerKey(folder, why);
    if (key.empty()) {
        return fail(why);
    }
    Service service(options.server);
    const httplib::Headers headers{{"Driftle-Player", name}, {"Authorization", "Bearer " + key}};
    const httplib::Result result =
        service.client.Post("/api/runs", headers, bytes.str(), "text/plain");
    if (!result) {
        return fail(service.unreachable(result));
    }
    // 201 is a run newly taken, 200 one already there and 202 one held; each carries JSON that the
    // code below reads.
    if (result->status != 200 && result->status != 201 && result->status != 202) {
        return fail("refused: " + reasonOf(result));
    }
    json answer;
    try {
        answer = json::parse(result->body);
        // The name is remembered only once the service has accepted the run, and only if it
        // differs from the stored one. Failing to store it does not fail the command, as the run
        // is already sent.
        if (!options.name.empty() && options.name != readSmall(namePath)) {
            std::string unused;
            platform::writeAtomically(namePath, name + "\n", unused);
        }
        const std::string seconds = answer.at("seconds").get<std::string>();
        const long long id = answer.at("id").get<long long>();
        // A held run is printed without a rank, and "rank" is not looked up: at() would throw if
        // it were absent.
        if (result->status == 202) {
            std::cout << "held for review: " << seconds << " s (run " << id << ")" << std::endl;
        } else {
            std::cout << (result->status == 201 ? "taken" : "already there") << ": rank "
                      << answer.at("rank").get<int>() << ", " << seconds << " s (run " << id << ")"
                      << std::endl;
        }
    } catch (const std::exception&) {
        return fail("the service's answer is not understood");
    }
    return kDone;
}

int listRecords(const Options& options) {
    Service service(options.server);
    std::string why;
    const std::optional<json> answer = getJson(service, "/api/runs?limit=10", why);
    if (!answer) {
        return fail(why);
    }
    // A missing field or one of the wrong type throws, so a malformed row ends the list with a
    // failure; the rows before it are already printed.
    try {
        const json& runs = answer->at("runs");
        if (runs.empty()) {
            std::cout << "no runs yet" << std::endl;
        }
        for (const json& run : runs) {
            char line[160];
            // snprintf() cuts a row that would pass 159 characters. Names are padded to 24 but not
            // shortened, and of the date only the first ten characters are kept.
            std::snprintf(line, sizeof line, "%3d  %8s s  %-24s  %s  run %lld",
                          run.at("rank").get<int>(), run.at("seconds").get<std::string>().c_str(),
                          run.at("player").get<std::string>().c_str(),
                          run.at("date").get<std::string>().substr(0, 10).c_str(),
                          run.at("id").get<long long>());
            std::cout << line << std::endl;
        }
    } catch (const std::exception&) {
        return fail("the service's answer is not understood");
    }
    return kDone;
}

// A number of 1 to 9 digits, else 0.
long long positive(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoll(text);
}

}  // namespace

// Needs at least args[0]. An option of the other commands is a usage error rather than ignored:
// --name goes only with submit, --rank, --player and --run with neither, and a FILE only with
// submit.
int recordsCommand(const std::vector<std::string>& args) {
    const Options options = parse(args);
    const bool isSubmit = args[0] == "submit";
    if (!options.bad.empty() || (!isSubmit && !options.name.empty()) || !options.rank.empty() ||
        !options.player.empty() || !options.run.empty() ||
        options.files.size() > (isSubmit ? 1u : 0u)) {
        return fail(
            "usage: driftle-demo submit [FILE] [--name NAME] [--server URL]; "
            "driftle-demo records [--server URL]",
            kUsage);
    }
    return isSubmit ? submit(options) : listRecords(options);
}

// An option counts only if parse() gave it a value that is not empty.
bool racesARecord(const std::vector<std::string>& args) {
    const Options options = parse(args);
    return !options.rank.empty() || !options.player.empty() || !options.run.empty();
}

int fetchRecordRun(const std::vector<std::string>& args, std::string& file) {
    const Options options = parse(args);
    // Each test adds 0 or 1, so `asked` is the number of ways the run was named; exactly one is
    // accepted.
    const int asked = !options.rank.empty() + !options.player.empty() + !options.run.empty();
    if (!options.bad.empty() || !options.name.empty() || !options.files.empty() || asked != 1) {
        return fail("usage: driftle-demo race --rank N | --player NAME | --run ID [--server URL]",
                    kUsage);
    }
    Service service(options.server);
    std::string path;
    if (!options.rank.empty()) {
        const long long rank = positive(options.rank);
        if (rank == 0) {
            return fail("--rank takes a rank from 1", kUsage);
        }
        // Ranks count from 1 and offsets from 0: rank 5 asks for one run at offset 4.
        path = "/api/runs?limit=1&offset=" + std::to_string(rank - 1);
    } else if (!options.player.empty()) {
        // A name is letters, digits, spaces, '-' and '_': the client encodes the spaces.
        if (options.player.size() > 24 ||
            options.player.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "0123456789 -_") != std::string::npos) {
            return fail("no player is named '" + options.player + "'");
        }
        path = "/api/players/" + options.player;
    } else {
        if (positive(options.run) == 0) {
            return fail("--run takes a run's number", kUsage);
        }
        path = "/api/runs/" + options.run;
    }
    std::string why;
    const std::optional<json> answer = getJson(service, path, why);
    if (!answer) {
        return fail(why);
    }
    long long id = 0;
    std::uint32_t frames = 0;
    try {
        // The rank query answers with a list, the other two with the run itself. An empty list
        // makes at(0) throw, which the handler below reports as no run of that rank.
        const json run = answer->contains("runs") ? answer->at("runs").at(0) : *answer;
        id = run.at("id").get<long long>();
        frames = run.at("frames").get<std::uint32_t>();
    } catch (const std::exception&) {
        return fail(options.rank.empty() ? "the service's answer is not understood"
                                         : "no run has rank " + options.rank);
    }
    // All three ways meet here: the demo is fetched by the id the service gave. Its body is a
    // demo, not JSON, so getJson() does not fit.
    const httplib::Result result = service.client.Get("/api/runs/" + std::to_string(id) + "/demo");
    if (!result) {
        return fail(service.unreachable(result));
    }
    if (result->status != 200) {
        return fail(reasonOf(result));
    }
    if (result->body.size() > kMaxDownload) {
        return fail("the downloaded run " + std::to_string(id) + " is too long");
    }
    // Checked here, as check would: a damaged download changes nothing of the player's.
    std::istringstream in(result->body);
    Demo demo;
    DemoError error;
    if (!readDemo(in, demo, error)) {
        return fail("the downloaded run " + std::to_string(id) + " is damaged: line " +
                    std::to_string(error.line) + ": " + error.reason);
    }
    // The state is started anew before the demo is tried, and the demo must win in the number of
    // frames the service claimed.
    startState();
    if (!winsAsABest(demo, frames)) {
        return fail("the downloaded run " + std::to_string(id) + " does not win in its " +
                    std::to_string(frames) + " frames");
    }
    const std::string folder = dataFolder(why);
    if (folder.empty()) {
        return fail("no data folder: " + why);
    }
    // `file` is set before the write, so it names a path even when the write fails; the caller
    // must go by the status. The bytes are stored as they were received.
    file = folder + "/" + kFetchedRunFile;
    if (!platform::writeAtomically(file, result->body, why)) {
        return fail(file + ": " + why);
    }
    std::cout << "racing run " << id << ": " << secondsText(frames) << " s" << std::endl;
    return kDone;
}

#endif

}  // namespace driftle
