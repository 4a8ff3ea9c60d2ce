#include "trial/race.h"

#include <filesystem>

#include "trial/demo_files.h"

namespace driftle {

// What the race races: the demo FILE, else the player's best, else the shipped winning flight.
int chooseGhost(Race& race, const std::string& file) {
    Demo demo;
    if (!file.empty()) {
        race.ghostName = std::filesystem::path(file).stem().string();
    } else if (race.data.best.time != 0) {
        race.ghostName = "your best";
        race.followsBest = true;
        demo = race.data.best.demo;
    } else {
        race.ghostName = "winning-flight";
    }
    if (demo.frames() == 0 && loadDemo(file.empty() ? race.ghostName : file, demo) != kDone) {
        return kFailed;
    }
    race.ghost = traceGhost(demo);
    if (race.data.best.time != 0) {
        race.bestSplits = splitsOf(race.data.best.demo);
    }
    race.comparedTo = race.bestSplits;
    return kDone;
}

TrialNews noteTrialFrame(Race& race, const SessionLog& log, const FrameRecord& record, bool won,
                         std::ostream& out) {
    TrialNews news;
    news.won = won;
    news.died = record.spikeRestarted;
    noteDeaths(race.deaths, log, record, won);
    news.gatePassed = noteGates(race.splits, log, record, won);
    if (record.spikeRestarted || log.restartedByR) {
        race.comparedTo = race.bestSplits;
    }
    if (won) {
        judgeWin(race, log, out);
    }
    return news;
}

// A run has won: its time against the best, offered as the new best.
void judgeWin(Race& race, const SessionLog& log, std::ostream& out) {
    race.oldSnapshot = !mayBeBest(log);
    race.verdict.clear();
    race.medal = medalFor(log.time, mayBeBest(log));
    if (race.sessionBest == 0 || log.time < race.sessionBest) {
        race.sessionBest = log.time;
        race.sessionBestIsABest = !race.oldSnapshot;
    }
    if (race.oldSnapshot) {
        return;
    }
    const std::uint32_t before = race.data.best.time;
    const WinningRun run{log.time, wonRunDemo(log)};
    if (!winsAsABest(run.demo, run.time)) {
        // Cannot happen while a run is what the log says it is; a best must replay, though.
        fail("the run of " + timeText(run.time) + " does not replay as it was played; not kept");
        return;
    }
    const std::string difference = before == 0 ? "" : differenceText(log.time, before) + "  ";
    std::string why;
    switch (offerBest(race.data, run, why, runToday())) {
        case Offered::Taken:
            out << "new best: " << timeText(run.time) << ", kept in "
                << pathIn(race.data, kBestFile) << std::endl;
            [[fallthrough]];
        case Offered::NotWritten:
            if (!why.empty()) {
                fail("the new best of " + timeText(run.time) + " cannot be kept: " + why);
            }
            race.verdict = difference + "NEW BEST";
            race.bestSplits = splitsOf(run.demo);
            if (race.followsBest) {
                race.ghost = traceGhost(run.demo);
            }
            break;
        case Offered::Slower:
        case Offered::Tie:
            race.verdict = differenceText(log.time, before);
            break;
    }
}

bool asksReplay(const SessionLog& log, const InputEvent& event) {
    if (!log.won || event.kind != InputEvent::KeyPress) {
        return false;
    }
    for (const Key k : {Key::R, Key::Escape, Key::F10, Key::F11, Key::M, Key::Left, Key::Right,
                        Key::Up, Key::Down}) {
        if (event.isPress(k)) {
            return false;
        }
    }
    return true;
}

namespace {

// A gate's line: the run's time there and its difference to the best's, told apart by a word as
// well as the sign; a dash where the best missed the gate.
std::string splitText(const Race& race, int g) {
    const std::uint32_t at = race.splits.at[g];
    if (at == 0) {
        return "-";
    }
    std::string text = secondsText(at);
    const std::uint32_t best = race.comparedTo.at[g];
    if (race.data.best.time == 0 && best == 0) {
        return text;
    }
    if (best == 0) {
        return text + "   \u2014";
    }
    return text + "  " + differenceText(at, best) +
           (at < best   ? " ahead"
            : at > best ? " behind"
                        : " even");
}

}  // namespace

// The panel's lines: the run, its time (and verdict once won), the best, the ghost.
std::string panelLines(const Race& race, const SessionLog& log) {
    std::string lines =
        "RUN " + std::to_string(log.runs) + "   " + secondsText(runFrames(log)) + " s";
    if (log.won) {
        // The finish card.
        lines += std::string("\nFINISHED   ") + medalName(race.medal);
        if (race.oldSnapshot) {
            lines += "\nNOT A BEST: OLD SNAPSHOT";
        } else if (!race.verdict.empty()) {
            lines += "\n" + race.verdict;
        }
        lines += "\nR: RETRY   OTHER KEY: REPLAY";
    }
    // Before each run and on the finish card, the panel says what the run is against: where the
    // best came from, the ghost, the splits' table, the medals' marks. In a run the player races
    // the last split, and the column draws half the letters; the rows stay where they were,
    // blank, and nothing moves.
    const bool betweenRuns = log.waiting || log.won;
    lines += "\nBEST   " +
             (race.data.best.time != 0 ? secondsText(race.data.best.time) + " s" : "none yet");
    if (race.data.best.time != 0) {
        std::string origin = originText(race.data.origin);
        constexpr std::size_t kWidest = 28;  // the column's width in the panel's letters
        if (origin.size() > kWidest) {
            origin = origin.substr(0, kWidest - 3) + "...";
        }
        lines += "\n" + (betweenRuns ? "  " + origin : "");
    }
    // A demo's name may be long: the panel keeps to its column.
    constexpr std::size_t kLongestName = 16;
    std::string name = race.ghostName;
    if (name.size() > kLongestName) {
        name = name.substr(0, kLongestName - 3) + "...";
    }
    lines += "\n" + (betweenRuns ? "GHOST  " + name : "");
    lines += "\nDEATHS " + std::to_string(race.deaths.sinceRetry) + "   SESSION " +
             std::to_string(race.deaths.inSession) + "\n";
    if (betweenRuns) {
        lines += "\nGATE  TIME   VS BEST";
        for (int g = 0; g < kGateCount; ++g) {
            lines += "\n " + std::to_string(g + 1) + "   " + splitText(race, g);
        }
        lines += "\n\nBRONZE " + secondsText(kBronzeFrames) + "  SILVER " +
                 secondsText(kSilverFrames) + "\nGOLD " + secondsText(kGoldFrames) + "  RECORD " +
                 secondsText(kRecordFrames) + "\nNO RUN BEATS " + secondsText(kBoundFrames);
    } else {
        // In a run, the last gate passed, in the heading's row: a software rasteriser pays for
        // every letter in every frame.
        int last = -1;
        for (int g = 0; g < kGateCount; ++g) {
            last = race.splits.at[g] != 0 ? g : last;
        }
        lines +=
            last < 0 ? "\n" : "\nGATE " + std::to_string(last + 1) + "   " + splitText(race, last);
    }
    return lines;
}

void printResults(std::ostream& out, const Race& race, const SessionLog& log) {
    out << "ghost: " << race.ghostName << ", "
        << (race.ghost.result.won != 0 ? timeText(race.ghost.result.won) : "never wins") << '\n'
        << "your best run this session: "
        << (race.sessionBest == 0 ? "none finished"
            : race.sessionBestIsABest
                ? timeText(race.sessionBest)
                : timeText(race.sessionBest) +
                      ", not a best: it loaded a snapshot from before it began")
        << '\n'
        << "runs this session: " << log.runs << std::endl;
}

}  // namespace driftle
