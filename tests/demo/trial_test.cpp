// The time trial without a window: which run of a session is timed how, which may be a best, how
// a best is kept in the player's data folder, and what the trial says about each win.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/commands.h"
#include "sim/replay.h"
#include "support/fresh_state.h"
#include "trial/log.h"
#include "trial/player_data.h"
#include "trial/race.h"

namespace driftle {
namespace {

namespace fs = std::filesystem;

Demo shipped(const char* name) {
    DemoError error;
    Demo demo = testing::shippedDemo(name, error);
    EXPECT_GT(demo.frames(), 0u) << name << ":" << error.line << ": " << error.reason;
    return demo;
}

DemoFrame frameOf(const std::vector<Key>& keys, HeldKeys held = {}) {
    DemoFrame frame;
    frame.events.reserve(keys.size());
    for (const Key k : keys) {
        frame.events.push_back(InputEvent::press(k));
    }
    frame.held = held;
    return frame;
}

// A session: some frames of its own, then a shipped demo's frames, the first of them with the
// given keys pressed before its own events.
Demo sessionOf(const std::vector<DemoFrame>& before, const std::vector<Key>& opening,
               const Demo& then) {
    Demo session;
    for (const DemoFrame& f : before) {
        session.append(f);
    }
    bool first = true;
    for (DemoFrame f : testing::framesOf(then)) {
        if (first) {
            std::vector<InputEvent> events;
            events.reserve(opening.size());
            for (const Key k : opening) {
                events.push_back(InputEvent::press(k));
            }
            f.events.insert(f.events.begin(), events.begin(), events.end());
            first = false;
        }
        session.append(f);
    }
    return session;
}

// Each way a session's run can win: its time as the trial counts it, whether it may be a best,
// and, when it may, its own demo replayed from a fresh start to its win with no restart.
TEST(TrialRuns, EachRunIsTimedFromItsStartAndReplaysAsABest) {
    testing::startUp();
    const Demo fastest = shipped("fastest");
    const std::uint32_t route = checkAside(fastest).won;
    ASSERT_GT(route, 0u);
    const HeldKeys right = testing::kRight;
    const HeldKeys up = testing::kUp;
    std::vector<DemoFrame> rightToTheFirstSpike(59, frameOf({}, right));
    std::vector<DemoFrame> aWhileAtTheSlowCap = {frameOf({Key::V}, right)};
    aWhileAtTheSlowCap.insert(aWhileAtTheSlowCap.end(), 20, frameOf({}, right));
    std::vector<DemoFrame> aWhilePaused = {frameOf({Key::P})};
    aWhilePaused.insert(aWhilePaused.end(), 10, frameOf({}, up));
    std::vector<DemoFrame> savedUp = {frameOf({Key::S})};
    savedUp.insert(savedUp.end(), 10, frameOf({}, up));

    struct Case {
        const char* name;
        Demo session;
        std::uint32_t time;  // of its fastest run that may be a best; 0 for none
        std::uint32_t runs;
        bool wins;  // whether any run wins
    };
    const Case cases[] = {
        {"from a fresh start", fastest, route, 1, true},
        // Holding Right from the start meets the first spike in frame 59: the next run begins
        // with frame 60.
        {"after a spike's restart", sessionOf(rightToTheFirstSpike, {}, fastest), route, 2, true},
        // R's frame is the run's first: it steers and moves the new run.
        {"after R", sessionOf({frameOf({}, up)}, {Key::R}, fastest), route, 2, true},
        // R keeps the slow cap; the run switches it back in its first frame, after the R.
        {"after R at the slow cap", sessionOf(aWhileAtTheSlowCap, {Key::R, Key::V}, fastest), route,
         2, true},
        // R keeps the pause; the run ends it in its first frame.
        {"after R while paused", sessionOf(aWhilePaused, {Key::R, Key::P}, fastest), route, 2,
         true},
        // Its own snapshot loaded: the load puts the run back where it began.
        {"with a snapshot of its own", sessionOf(savedUp, {Key::L}, fastest), 11 + route, 1, true},
        // A snapshot from before its start (the start pad, saved in the run before): a win, but
        // not a best.
        {"with a snapshot from before it", sessionOf(savedUp, {Key::R, Key::L}, fastest), 0, 2,
         true},
        {"with no win", sessionOf(rightToTheFirstSpike, {}, Demo()), 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WinningRun run = fastestRun(c.session);
        EXPECT_EQ(run.time, c.time);
        if (c.time != 0) {
            EXPECT_TRUE(winsAsABest(run.demo, run.time));
            EXPECT_EQ(run.demo.frames(), run.time);
        }
        // The same session noted frame by frame, as the live trial notes it.
        freshGame();
        SessionLog log;
        FrameRecord record;
        std::ostringstream silent;
        bool won = false;
        for (const DemoFrame& f : testing::framesOf(c.session)) {
            won = tickNoted(log, record, f, silent) || won;
        }
        EXPECT_EQ(log.runs, c.runs);
        EXPECT_EQ(won, c.wins);
        // The log keeps the whole session, as record writes it.
        std::ostringstream kept, given;
        writeDemo(kept, log.demo);
        writeDemo(given, c.session);
        EXPECT_EQ(kept.str(), given.str());
    }
}

// The run's clock, frame by frame: it counts every frame from the run's first, paused ones too,
// stops at the win, and starts again with the next run.
TEST(TrialRuns, TheRunsClockStopsAtTheWinAndStartsAgainWithTheNextRun) {
    testing::startUp();
    SessionLog log;
    FrameRecord record;
    std::ostringstream silent;
    const Demo fastest = shipped("fastest");
    std::uint32_t frame = 0;
    for (const DemoFrame& f : testing::framesOf(fastest)) {
        const bool won = tickNoted(log, record, f, silent);
        ++frame;
        EXPECT_EQ(runFrames(log), frame);
        EXPECT_EQ(won, frame == fastest.frames());
    }
    ASSERT_TRUE(log.won);
    tickNoted(log, record, DemoFrame(), silent);
    EXPECT_EQ(runFrames(log), frame) << "the time stands once won";
    EXPECT_EQ(runAge(log), frame + 1) << "the ghost's frames go on";
    tickNoted(log, record, frameOf({Key::P}), silent);
    tickNoted(log, record, frameOf({Key::R}), silent);
    EXPECT_EQ(runFrames(log), 1u) << "R's frame is the new run's first";
    EXPECT_EQ(log.runs, 2u);
    tickNoted(log, record, DemoFrame(), silent);
    EXPECT_EQ(runFrames(log), 2u) << "paused frames count";
}

// A live trial waits for the player: at its start and after each restart no frame runs until an
// arrow is held or a command key pressed; a command key alone runs one frame and waits on. The
// session keeps only the frames run, so each won run, cut to a demo of its own, checks in the
// time the panel shows.
struct LiveSession {
    SessionLog log;
    FrameRecord record;
    std::ostringstream out;
    std::vector<std::uint32_t> wins;  // the panel's time of each win

    LiveSession() {
        testing::startUp();
        log.fairStart = true;
    }
    // One live frame; returns whether it ran.
    bool frame(const DemoFrame& input) {
        const bool ran = liveFrame(log, record, input.events, input.held,
                                   [&](const InputEvent& e) { (void)handleInput(e, out); });
        if (ran && endFrame(log, record)) {
            wins.push_back(runFrames(log));
            EXPECT_EQ(checkAside(wonRunDemo(log)).won, runFrames(log)) << "win " << wins.size();
        }
        return ran;
    }
    int idle(int n) {
        int ran = 0;
        DemoFrame nothing;
        nothing.events.push_back({InputEvent::MouseMove, 0});
        for (int i = 0; i < n; ++i) {
            ran += frame(nothing) ? 1 : 0;
        }
        return ran;
    }
};

TEST(TrialWait, NoFrameRunsUntilThePlayerSteersOrCommands) {
    LiveSession live;
    EXPECT_EQ(live.idle(180), 0) << "frames before the first key";
    EXPECT_EQ(live.log.played, 0u);
    EXPECT_EQ(czas, 0);
    EXPECT_EQ(live.record.bubbleX, kStartX) << "the still picture shows the start";

    // Each command key runs its one frame, and the wait goes on.
    for (const Key k : {Key::V, Key::V, Key::S, Key::D}) {
        EXPECT_TRUE(live.frame(frameOf({k})));
        EXPECT_EQ(live.idle(30), 0) << "after " << static_cast<int>(k);
    }
    EXPECT_EQ(live.log.played, 4u);
    EXPECT_EQ(runAge(live.log), 4u) << "the ghost went with those frames only";

    // A held arrow ends the wait: the run goes on without input.
    EXPECT_TRUE(live.frame(frameOf({Key::Right}, testing::kRight)));
    EXPECT_EQ(live.idle(20), 20);
    // The first spike restarts the run: the new run waits, its ghost at the start.
    int ran = 0;
    while (live.log.runs == 1 && ran < 300) {
        ran += live.frame(frameOf({}, testing::kRight)) ? 1 : 0;
    }
    ASSERT_EQ(live.log.runs, 2u);
    const std::uint32_t played = live.log.played;
    EXPECT_EQ(live.idle(60), 0) << "frames after a spike's restart";
    EXPECT_EQ(runAge(live.log), 0u);
    EXPECT_EQ(live.record.bubbleX, kStartX) << "the still picture shows the new run's start";
    EXPECT_FALSE(live.record.spikeRestarted);

    // R's frame runs and is the new run's first; then the wait again.
    EXPECT_TRUE(live.frame(frameOf({Key::R})));
    EXPECT_EQ(live.idle(45), 0) << "frames after R";
    EXPECT_EQ(live.log.played, played + 1);

    // Two wins, each after a wait: the first run begun by R, the second after a P and a wait.
    for (const DemoFrame& f : testing::framesOf(shipped("fastest"))) {
        live.frame(f);
    }
    live.frame(frameOf({Key::R}));
    live.idle(10);
    live.frame(frameOf({Key::P}));
    live.idle(10);
    live.frame(frameOf({Key::P}));
    for (const DemoFrame& f : testing::framesOf(shipped("fastest"))) {
        live.frame(f);
    }
    ASSERT_EQ(live.wins.size(), 2u);
    EXPECT_EQ(live.wins[0], 1u + 717u);
    EXPECT_EQ(live.wins[1], 3u + 717u);
    // The whole session, as kept, replays to the same end.
    EXPECT_EQ(checkAside(live.log.demo).frames, live.log.played);
}

TEST(TrialRuns, TimesReadToTheHundredth) {
    EXPECT_EQ(secondsText(719), "11.98");
    EXPECT_EQ(secondsText(1739), "28.98");
    EXPECT_EQ(secondsText(0), "0.00");
    EXPECT_EQ(secondsText(60), "1.00");
    EXPECT_EQ(differenceText(688, 719), "-0.52");
    EXPECT_EQ(differenceText(781, 719), "+1.03");
}

// A data folder of the test's own, named by XDG_DATA_HOME.
class PlayerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        testing::startUp();
        root = fs::temp_directory_path() /
               (std::string("driftle-trial-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        folder = root / "driftle";
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(root);
    }

    PlayerData open() {
        warnings.str("");
        return openPlayerData(warnings);
    }
    void writeBest(const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / kBestFile, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root;
    fs::path folder;
    std::ostringstream warnings;
};

// Offered in turn, each run is taken only when faster than the best kept, and best.demo then
// replays to it; nothing else changes the file.
TEST_F(PlayerFolder, ABestIsTakenOnlyWhenFaster) {
    const WinningRun flight = fastestRun(shipped("winning-flight"));
    const WinningRun fastest = fastestRun(shipped("fastest"));
    ASSERT_GT(flight.time, fastest.time);
    struct Case {
        const char* name;
        const WinningRun& offered;
        Offered result;
        std::uint32_t kept;
    };
    const Case cases[] = {
        {"the first", flight, Offered::Taken, flight.time},
        {"a faster one", fastest, Offered::Taken, fastest.time},
        {"a slower one", flight, Offered::Slower, fastest.time},
        {"a tie", fastest, Offered::Tie, fastest.time},
    };
    PlayerData data = open();
    ASSERT_EQ(data.folder, folder.string()) << "the folder is made when missing";
    EXPECT_EQ(warnings.str(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = read(folder / kBestFile);
        std::string why;
        EXPECT_EQ(offerBest(data, c.offered, why), c.result) << why;
        EXPECT_EQ(data.best.time, c.kept);
        if (c.result != Offered::Taken) {
            EXPECT_EQ(read(folder / kBestFile), before);
        }
        // What a later session reads back.
        const PlayerData again = open();
        EXPECT_EQ(again.best.time, c.kept);
        EXPECT_TRUE(winsAsABest(again.best.demo, c.kept));
    }
    EXPECT_EQ(fs::directory_iterator(folder) == fs::directory_iterator(), false);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename(), kBestFile) << "no temporary file is left";
    }
}

// A best.demo that is not a best is named in one line and moved aside, never deleted; the next
// one goes beside it; the trial then has no best and keeps the next one.
TEST_F(PlayerFolder, ABestThatIsNotOneIsMovedAsideAndNamed) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
        const char* aside;
    };
    const Case cases[] = {
        {"damaged", "driftle-demo 1\n1 garbage\n", ":2: ", "best.demo.unreadable"},
        {"another version", "driftle-demo 2\nend 0\n", "unsupported version",
         "best.demo.unreadable-2"},
        {"no win", "driftle-demo 1\n- *5\nend 5\n", "does not replay from a fresh start",
         "best.demo.unreadable-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBest(c.text);
        PlayerData data = open();
        EXPECT_EQ(data.folder, folder.string());
        EXPECT_EQ(data.best.time, 0u);
        const std::string said = warnings.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find((folder / kBestFile).string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_NE(said.find((folder / c.aside).string()), std::string::npos) << said;
        EXPECT_EQ(read(folder / c.aside), c.text);
        EXPECT_FALSE(fs::exists(folder / kBestFile));
        std::string why;
        EXPECT_EQ(offerBest(data, fastestRun(shipped("fastest")), why), Offered::Taken) << why;
    }
}

// Where no file can be made, one warning line, and the trial plays on keeping nothing.
TEST_F(PlayerFolder, AFolderThatCannotBeWrittenIsOneWarningAndTheTrialPlaysOn) {
    std::ofstream(root / "a-file") << "not a folder";
    setenv("XDG_DATA_HOME", (root / "a-file").c_str(), 1);
    PlayerData data = open();
    EXPECT_EQ(data.folder, "");
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("warning: your runs cannot be kept"), std::string::npos) << said;
    std::string why;
    EXPECT_EQ(offerBest(data, fastestRun(shipped("fastest")), why), Offered::NotWritten);
    EXPECT_GT(data.best.time, 0u) << "the session still knows its best";
    EXPECT_TRUE(keepSession(data, shipped("fastest"), why));
    EXPECT_EQ(read(root / "a-file"), "not a folder");
}

// What the trial says of each win: the difference to the best before it, "NEW BEST" when it is
// one, and that a run with an old snapshot is not a best; the ghost of the best follows a new one.
TEST_F(PlayerFolder, TheTrialJudgesEachWinAgainstTheBest) {
    Race race;
    race.data = open();
    ASSERT_EQ(chooseGhost(race, ""), 0) << "with no best: the shipped winning flight";
    EXPECT_EQ(race.ghostName, "winning-flight");
    EXPECT_FALSE(race.followsBest);
    std::string why;
    ASSERT_EQ(offerBest(race.data, fastestRun(shipped("winning-flight")), why), Offered::Taken);
    race = Race();
    race.data = open();
    ASSERT_EQ(chooseGhost(race, ""), 0);
    EXPECT_EQ(race.ghostName, "your best");
    EXPECT_TRUE(race.followsBest);
    EXPECT_EQ(race.ghost.result.won, race.data.best.time);

    struct Case {
        const char* name;
        Demo session;
        const char* verdict;
        const char* panel;  // a part of the panel's lines
    };
    const Demo flight = shipped("winning-flight");
    const Demo fastest = shipped("fastest");
    const Case cases[] = {
        {"faster", fastest, "-17.03  NEW BEST",
         "RUN 1   11.95 s\n-17.03  NEW BEST\nBEST   11.95 s\nGHOST  your best"},
        {"slower", flight, "+17.03", "RUN 1   28.98 s\n+17.03\nBEST   11.95 s"},
        {"with an old snapshot", sessionOf({frameOf({Key::S})}, {Key::R, Key::L}, fastest), "",
         "RUN 2   11.95 s\nNOT A BEST: OLD SNAPSHOT\nBEST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshGame();
        SessionLog log;
        FrameRecord record;
        std::ostringstream said;
        for (const DemoFrame& f : testing::framesOf(c.session)) {
            if (tickNoted(log, record, f, said)) {
                judgeWin(race, log, said);
            }
        }
        EXPECT_EQ(race.verdict, c.verdict);
        const std::string lines = panelLines(race, log);
        EXPECT_NE(lines.find(c.panel), std::string::npos) << lines;
    }
    EXPECT_EQ(race.ghost.result.won, race.data.best.time) << "the ghost follows the new best";
    EXPECT_EQ(race.sessionBest, race.data.best.time);
    std::ostringstream results;
    SessionLog log;
    log.runs = 3;
    printResults(results, race, log);
    EXPECT_EQ(results.str(),
              "ghost: your best, 11.95 s (717 frames)\n"
              "your best run this session: 11.95 s (717 frames)\n"
              "runs this session: 3\n");
}

// A session whose only win loaded an old snapshot: its time is the session's best run, said not to
// be a best; none is kept.
TEST_F(PlayerFolder, AWinWithAnOldSnapshotIsTimedButNotABest) {
    Race race;
    race.data = open();
    freshGame();
    SessionLog log;
    FrameRecord record;
    std::ostringstream said;
    for (const DemoFrame& f :
         testing::framesOf(sessionOf({frameOf({Key::S})}, {Key::R, Key::L}, shipped("fastest")))) {
        if (tickNoted(log, record, f, said)) {
            judgeWin(race, log, said);
        }
    }
    EXPECT_EQ(said.str(), "");
    EXPECT_EQ(race.data.best.time, 0u);
    EXPECT_FALSE(fs::exists(folder / kBestFile));
    std::ostringstream results;
    printResults(results, race, log);
    EXPECT_NE(results.str().find("your best run this session: " + timeText(log.time) +
                                 ", not a best: it loaded a snapshot from before it began\n"),
              std::string::npos)
        << results.str();
}

}  // namespace
}  // namespace driftle
