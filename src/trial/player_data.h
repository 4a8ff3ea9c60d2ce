// The player's data, kept by the time trial in the data folder (platform::dataFolder()): the best
// run, best.demo, a demo that replays from a fresh start to its win; and the last session,
// last.demo, as record writes it. Both are written whole or not at all (platform::
// writeAtomically()); a best.demo that cannot be read is moved aside, never deleted.
#pragma once

#include <ostream>
#include <string>

#include "trial/log.h"

namespace driftle {

constexpr const char* kBestFile = "best.demo";
constexpr const char* kLastFile = "last.demo";

struct PlayerData {
    std::string folder;  // "" when nothing can be kept
    WinningRun best;     // time 0: none yet
};

// What a best.demo holds, read without changing anything: none, a best, or a file that is not
// one (then `why` says where and why).
enum class BestFile { None, Best, Unreadable };
BestFile readBest(const std::string& folder, WinningRun& best, std::string& why);

// Removes what writers killed in the middle of writing best.demo or last.demo left beside them
// (platform::removeStaleTemporaries()), and only that.
void removeStaleWrites(const std::string& folder);

// Opens the data folder, making it when missing, removes stale writes, and reads the best kept
// there. A folder in which no file can be made is named in one warning line on `warn`, and then
// nothing is kept; a best.demo that is not a best (damaged, another format version, not winning
// from a fresh start) is moved aside and named in one line.
PlayerData openPlayerData(std::ostream& warn);

// Offers a winning run as the best: it is taken, and written whole, only when it is faster than
// the best kept (a tie keeps the old one).
enum class Offered { Taken, Slower, Tie, NotWritten };
Offered offerBest(PlayerData& data, const WinningRun& run, std::string& why);

// Writes the whole session as last.demo.
bool keepSession(const PlayerData& data, const Demo& session, std::string& why);

std::string pathIn(const PlayerData& data, const char* file);

// "11.98 s (719 frames)"
std::string timeText(std::uint32_t frames);

}  // namespace driftle
