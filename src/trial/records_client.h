// driftle-demo's side of the records service (driftle-records): sending a run, reading the board,
// and fetching a run to race. The service is --server URL, else $DRIFTLE_RECORDS, else
// http://127.0.0.1:8460; https works. A build without records (the Windows and portable ones)
// says so in one line.
#pragma once

#include <string>
#include <vector>

namespace driftle {

constexpr const char* kDefaultRecordsServer = "http://127.0.0.1:8460";
constexpr const char* kRecordsServerVariable = "DRIFTLE_RECORDS";
// In the data folder: the player's key (64 hex digits, readable by the player alone) and the name
// last sent.
constexpr const char* kRecordsKeyFile = "records.key";
constexpr const char* kRecordsNameFile = "records.name";
// The run fetched for a race, written whole once it checks.
constexpr const char* kFetchedRunFile = "fetched.demo";

// Whether this build can reach a records service at all.
bool recordsBuilt();

// `submit [FILE] [--name NAME] [--server URL]` and `records [--server URL]` (args[0] is the
// command): prints the rank and time, the service's reason, or the top ten. Status 0 done, 1 a
// service unreachable or a run refused (nothing of the player's changed), 2 a bad command line.
int recordsCommand(const std::vector<std::string>& args);

// Whether the race's arguments ask for a run of the records (--rank, --player or --run).
bool racesARecord(const std::vector<std::string>& args);
// `race --rank N | --player NAME | --run ID [--server URL]`: downloads that run, checks that it
// wins as the service said, and writes it to the data folder as `file` to race. Status as above.
int fetchRecordRun(const std::vector<std::string>& args, std::string& file);

}  // namespace driftle
