#include "trial/player_data.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/platform.h"
#include "sim/replay.h"
#include "trial/demo_files.h"

namespace driftle {

namespace {

std::string fileIn(const std::string& folder, const char* file) {
#ifdef _WIN32
    return folder + "\\" + file;
#else
    return folder + "/" + file;
#endif
}

bool writeDemoAtomically(const std::string& path, const Demo& demo, std::string& why) {
    std::ostringstream text;
    writeDemo(text, demo);
    return platform::writeAtomically(path, text.str(), why);
}

}  // namespace

std::string pathIn(const PlayerData& data, const char* file) {
    return fileIn(data.folder, file);
}

std::string timeText(std::uint32_t frames) {
    return secondsText(frames) + " s (" + std::to_string(frames) + " frames)";
}

BestFile readBest(const std::string& folder, WinningRun& best, std::string& why) {
    best = WinningRun();
    const std::string path = fileIn(folder, kBestFile);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return BestFile::None;
    }
    DemoError error;
    if (!readDemo(in, best.demo, error)) {
        why = path + ":" + std::to_string(error.line) + ": " + error.reason;
        return BestFile::Unreadable;
    }
    const CheckResult result = checkAside(best.demo);
    if (!winsAsABest(best.demo, result.won)) {
        why = path + ": does not replay from a fresh start to its win, without a restart";
        best = WinningRun();
        return BestFile::Unreadable;
    }
    best.time = result.won;
    return BestFile::Best;
}

void removeStaleWrites(const std::string& folder) {
    for (const char* file : {kBestFile, kLastFile}) {
        platform::removeStaleTemporaries(fileIn(folder, file));
    }
}

PlayerData openPlayerData(std::ostream& warn) {
    PlayerData data;
    std::string why;
    std::string folder = platform::dataFolder(why);
    if (!folder.empty() && platform::makeFolder(folder, why)) {
        const std::string probe = platform::createTemporaryBeside(fileIn(folder, kBestFile));
        if (probe.empty()) {
            why = "no file can be made in it";
        } else {
            std::remove(probe.c_str());
            data.folder = folder;
            removeStaleWrites(folder);
        }
    }
    if (data.folder.empty()) {
        warn << programName() << ": warning: your runs cannot be kept"
             << (folder.empty() ? "" : " in " + folder) << " (" << why
             << "); the trial plays without keeping them" << std::endl;
        return data;
    }
    if (readBest(data.folder, data.best, why) == BestFile::Unreadable) {
        std::string problem;
        const std::string aside = platform::moveAside(pathIn(data, kBestFile), problem);
        if (aside.empty()) {
            // It stays where it is, and no best is written over it.
            warn << programName() << ": " << why << "; it cannot be moved aside (" << problem
                 << "), so no best is kept this time" << std::endl;
            data.folder.clear();
        } else {
            warn << programName() << ": " << why << "; moved aside to " << aside << std::endl;
        }
    }
    return data;
}

Offered offerBest(PlayerData& data, const WinningRun& run, std::string& why) {
    if (data.best.time != 0 && data.best.time <= run.time) {
        return data.best.time == run.time ? Offered::Tie : Offered::Slower;
    }
    data.best = run;
    if (data.folder.empty()) {
        why = "no data folder";
        return Offered::NotWritten;
    }
    return writeDemoAtomically(pathIn(data, kBestFile), run.demo, why) ? Offered::Taken
                                                                       : Offered::NotWritten;
}

bool keepSession(const PlayerData& data, const Demo& session, std::string& why) {
    if (data.folder.empty()) {
        return true;  // said at the start
    }
    return writeDemoAtomically(pathIn(data, kLastFile), session, why);
}

}  // namespace driftle
