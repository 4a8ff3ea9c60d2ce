/*
 * Loads and stores the player's best run, the note of its origin and the last session.
 * openPlayerData comes first: it settles on a folder, proves that it can be written to and reads
 * the best with its origin. offerBest and keepSession then work from the PlayerData it returns. An
 * empty folder string is the shared sign that nothing goes to disk, and both of them check it
 * before writing. The best in memory is still updated in that case, so a session can go on
 * comparing runs.
 */
#include "trial/player_data.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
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

// The demo is turned into text in memory first, so the file writer receives it whole.
bool writeDemoAtomically(const std::string& path, const Demo& demo, std::string& why) {
    std::ostringstream text;
    writeDemo(text, demo);
    return platform::writeAtomically(path, text.str(), why);
}

// The note's first line, then "time N", then "run DATE" or "file NAME".
constexpr const char* kNoteHeader = "driftle-best-note 1";

// Printable ASCII only, so a name read back is the name written and shows in any font.
std::string printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += (c >= 0x20 && c <= 0x7e) ? c : '?';
    }
    return out.substr(0, 200);
}

bool writeOrigin(const std::string& folder, std::uint32_t time, const BestOrigin& origin,
                 std::string& why) {
    if (origin.kind == BestOrigin::Unknown) {
        // Nothing to say: a note of an older best would be of another time, and so unknown.
        return true;
    }
    // The time ties the note to one best. With the detail cut at 200 characters, the longest note
    // is 242 bytes, well within kLongestNote.
    const std::string text = std::string(kNoteHeader) + "\ntime " + std::to_string(time) + "\n" +
                             (origin.kind == BestOrigin::Run ? "run " : "file ") +
                             printable(origin.detail) + "\n";
    return platform::writeAtomically(fileIn(folder, kNoteFile), text, why);
}

}  // namespace

std::string originText(const BestOrigin& origin) {
    switch (origin.kind) {
        case BestOrigin::Run:
            return "your run, " + origin.detail;
        case BestOrigin::Imported:
            return "imported from " + origin.detail;
        case BestOrigin::Unknown:
            break;
    }
    return "origin unknown";
}

BestOrigin runToday() {
    const std::time_t now = std::time(nullptr);
    char date[16] = "";
    // If the time cannot be converted, the date stays empty; the note then has nothing after "run
    // ", and readOrigin takes it as Unknown.
    if (const std::tm* utc = std::gmtime(&now)) {
        std::strftime(date, sizeof date, "%Y-%m-%d", utc);
    }
    return {BestOrigin::Run, date};
}

BestOrigin importedFrom(const std::string& path) {
    // Made printable here as well as in the note, so the name shown now is the one read back
    // later.
    return {BestOrigin::Imported, printable(std::filesystem::path(path).filename().string())};
}

BestOrigin readOrigin(const std::string& folder, std::uint32_t time) {
    std::ifstream in(fileIn(folder, kNoteFile), std::ios::binary);
    // One byte more than allowed is asked for, so a note of 512 bytes reaches the end of the file
    // and a longer one does not. A missing file reads nothing and sets no end-of-file flag, so it
    // is refused by the same test.
    std::string text(kLongestNote + 1, '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (!in.eof() || text.size() > kLongestNote) {
        return {};
    }
    std::istringstream lines(text);
    std::string header, timeLine, originLine, rest;
    // Exactly three lines are accepted. The line break after the third does not count as a fourth,
    // but any text after it does. A note whose time differs belongs to another best.
    if (!std::getline(lines, header) || header != kNoteHeader || !std::getline(lines, timeLine) ||
        timeLine != "time " + std::to_string(time) || !std::getline(lines, originLine) ||
        std::getline(lines, rest)) {
        return {};
    }
    // The length test refuses a prefix with no detail behind it.
    if (originLine.rfind("run ", 0) == 0 && originLine.size() > 4) {
        return {BestOrigin::Run, printable(originLine.substr(4))};
    }
    if (originLine.rfind("file ", 0) == 0 && originLine.size() > 5) {
        return {BestOrigin::Imported, printable(originLine.substr(5))};
    }
    return {};
}

std::string pathIn(const PlayerData& data, const char* file) {
    return fileIn(data.folder, file);
}

std::string timeText(std::uint32_t frames) {
    return secondsText(frames) + " s (" + std::to_string(frames) + " frames)";
}

BestFile readBest(const std::string& folder, WinningRun& best, std::string& why) {
    // The time stays 0 until the demo has been replayed, so a caller that finds 0 knows there is
    // no usable best.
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
    // The win's own frame is passed as the expected time, so this asks whether the demo wins at
    // all, ends exactly there and has no restart.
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
        // Making a file is the test that the folder can be used. Only after it succeeds is the
        // folder recorded in the data.
        const std::string probe = platform::createTemporaryBeside(fileIn(folder, kBestFile));
        if (probe.empty()) {
            why = "no file can be made in it";
        } else {
            std::remove(probe.c_str());
            data.folder = folder;
            removeStaleWrites(folder);
        }
    }
    // Reached when no folder is known, when it cannot be made, or when the probe failed; the local
    // name is still set in the last two cases, so the warning can show it.
    if (data.folder.empty()) {
        warn << programName() << ": warning: your runs cannot be kept"
             << (folder.empty() ? "" : " in " + folder) << " (" << why
             << "); the trial plays without keeping them" << std::endl;
        return data;
    }
    const BestFile kept = readBest(data.folder, data.best, why);
    if (kept == BestFile::Best) {
        data.origin = readOrigin(data.folder, data.best.time);
    } else if (kept == BestFile::Unreadable) {
        std::string problem;
        const std::string aside = platform::moveAside(pathIn(data, kBestFile), problem);
        if (aside.empty()) {
            // It stays where it is, and no best is written over it.
            warn << programName() << ": " << why << "; it cannot be moved aside (" << problem
                 << "), so no best is kept this time" << std::endl;
            // With the folder cleared, offerBest cannot replace the file that stayed behind, and
            // keepSession writes nothing either.
            data.folder.clear();
        } else {
            warn << programName() << ": " << why << "; moved aside to " << aside << std::endl;
        }
    }
    return data;
}

Offered offerBest(PlayerData& data, const WinningRun& run, std::string& why,
                  const BestOrigin& origin) {
    // A best time of 0 means none yet, so any run is taken. Against a best of 719, a run of 719 is
    // a Tie, 720 is Slower and 718 goes on. The run itself is not replayed here; judgeWin does
    // that before offering it.
    if (data.best.time != 0 && data.best.time <= run.time) {
        return data.best.time == run.time ? Offered::Tie : Offered::Slower;
    }
    // Set before any writing, so after NotWritten the run is still the best for the rest of the
    // session.
    data.best = run;
    data.origin = origin;
    if (data.folder.empty()) {
        why = "no data folder";
        return Offered::NotWritten;
    }
    // The demo goes before its note. If writing stops between the two, the old note carries
    // another time and is read as Unknown, never as the origin of this best.
    if (!writeDemoAtomically(pathIn(data, kBestFile), run.demo, why)) {
        return Offered::NotWritten;
    }
    // The best is kept: a note that cannot be written leaves it "unknown", and loses nothing.
    std::string noteWhy;
    (void)writeOrigin(data.folder, run.time, origin, noteWhy);
    return Offered::Taken;
}

// False means only that a write failed; having no folder counts as success.
bool keepSession(const PlayerData& data, const Demo& session, std::string& why) {
    if (data.folder.empty()) {
        return true;  // said at the start
    }
    return writeDemoAtomically(pathIn(data, kLastFile), session, why);
}

}  // namespace driftle
