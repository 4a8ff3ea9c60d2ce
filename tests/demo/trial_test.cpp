// The time trial without a window: which run of a session is timed how, which may be a best, how
// a best is kept in the player's data folder, and what the trial says about each win.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"
#include "sim/commands.h"
#include "sim/replay.h"
#include "support/files.h"
#include "support/fresh_state.h"
#include "trial/gates.h"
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
    startState();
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
        startState();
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
    startState();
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
        startState();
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

// --- Splits ---

// Whether the bubble's centre can go from the start to the goal corner through the world's whole
// pixels (8 ways) that no kill disc holds, with the cells along `closed` taken away.
bool goalReachable(const Gate* closed) {
    const int minX = static_cast<int>(kLeftBound), maxX = static_cast<int>(kRightBound - kLowestXt);
    const int minY = static_cast<int>(kTopBound), maxY = static_cast<int>(kBottomBound - kLowestYt);
    const int cols = maxX - minX + 1, rows = maxY - minY + 1;
    // The free water, found once: no kill disc holds the point.
    static const std::vector<char> water = [&] {
        std::vector<char> clear(static_cast<std::size_t>(cols) * rows);
        for (int wy = minY; wy <= maxY; ++wy) {
            for (int wx = minX; wx <= maxX; ++wx) {
                bool free = true;
                for (int i = 1; i <= kSpikeCount && free; ++i) {
                    free = std::hypot(float(wx - cx[i]), float(wy - cy[i])) > kHitDistance;
                }
                clear[(wy - minY) * cols + (wx - minX)] = free;
            }
        }
        return clear;
    }();
    std::vector<char> open = water;
    if (closed != nullptr) {
        // Every cell the segment passes, and its neighbours, so no diagonal step slips through.
        const float length = std::hypot(closed->bx - closed->ax, closed->by - closed->ay);
        const int steps = static_cast<int>(length * 4) + 1;
        for (int k = 0; k <= steps; ++k) {
            const float t = static_cast<float>(k) / steps;
            const int px =
                static_cast<int>(std::lround(closed->ax + (closed->bx - closed->ax) * t));
            const int py =
                static_cast<int>(std::lround(closed->ay + (closed->by - closed->ay) * t));
            for (int qy = py - 1; qy <= py + 1; ++qy) {
                for (int qx = px - 1; qx <= px + 1; ++qx) {
                    if (qx >= minX && qx <= maxX && qy >= minY && qy <= maxY) {
                        open[(qy - minY) * cols + (qx - minX)] = 0;
                    }
                }
            }
        }
    }
    const int goalX = static_cast<int>(kGoalX - kLowestXt) + 1;
    const int goalY = static_cast<int>(kScrollTop - kGoalYt) - 1;
    const int start = (static_cast<int>(kStartY - kStartYt) - minY) * cols +
                      (static_cast<int>(kStartX - kStartXt) - minX);
    std::vector<int> todo{start};
    open[start] = 0;
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        const int ax = at % cols + minX, ay = at / cols + minY;
        if (ax >= goalX && ay <= goalY) {
            return true;
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = ax + dx, ny = ay + dy;
                if (nx >= minX && nx <= maxX && ny >= minY && ny <= maxY &&
                    open[(ny - minY) * cols + (nx - minX)]) {
                    open[(ny - minY) * cols + (nx - minX)] = 0;
                    todo.push_back((ny - minY) * cols + (nx - minX));
                }
            }
        }
    }
    return false;
}

// No route bypasses a gate: with any one of them closed, the free water leads from the start to
// the goal no more (and with none closed, it does).
TEST(TrialSplits, EveryRouteToTheGoalCrossesEachGate) {
    startState();
    ASSERT_TRUE(goalReachable(nullptr));
    for (int g = 0; g < kGateCount; ++g) {
        EXPECT_FALSE(goalReachable(&kGates[g])) << "a way around gate " << g + 1;
    }
}

// Plays frames through the tick as the trial notes them, the splits of each run with them.
struct SplitSession {
    SessionLog log;
    FrameRecord record;
    Splits splits;
    std::ostringstream out;
    std::vector<int> passed;  // the gates passed, in order

    SplitSession() { startState(); }
    void frame(const DemoFrame& f) {
        const bool won = tickNoted(log, record, f, out);
        const int gate = noteGates(splits, log, record, won);
        if (gate >= 0) {
            passed.push_back(gate);
        }
    }
    void play(const Demo& demo, std::uint32_t frames) {
        std::uint32_t n = 0;
        for (const DemoFrame& f : testing::framesOf(demo)) {
            if (n++ == frames) {
                break;
            }
            frame(f);
        }
    }
};

// The fastest route's times at the gates, against a table and against its ghost's path: at each
// gate's frame the bubble has just crossed its line, and not before.
TEST(TrialSplits, TheFastestRoutesGateTimes) {
    const Demo fastest = shipped("fastest");
    startState();
    const Splits splits = splitsOf(fastest);
    const std::array<std::uint32_t, kGateCount> table = {135, 210, 285, 352, 499, 644};
    EXPECT_EQ(splits.at, table);
    const Ghost ghost = traceGhost(fastest);
    for (int g = 0; g < kGateCount; ++g) {
        const std::uint32_t at = splits.at[g];
        ASSERT_GT(at, 1u);
        const WorldPoint& before = at == 1 ? ghost.start : ghost.path[at - 2];
        const WorldPoint& after = ghost.path[at - 1];
        const bool vertical = kGates[g].ax == kGates[g].bx;
        const float line = vertical ? kGates[g].ax : kGates[g].ay;
        const float from = vertical ? before.x : before.y;
        const float to = vertical ? after.x : after.y;
        EXPECT_TRUE((from > line) != (to > line)) << "gate " << g + 1 << " at frame " << at;
    }
    // Played live, the same, in order, once each.
    SplitSession live;
    live.play(fastest, fastest.frames());
    EXPECT_EQ(live.splits.at, table);
    EXPECT_EQ(live.passed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// A restart starts the splits again and its jump to the start crosses nothing; an L's jump crosses
// nothing either, so a run that loads past a gate misses it, and a best that did shows none there.
TEST(TrialSplits, ARestartOrALoadCrossesNoGate) {
    const Demo fastest = shipped("fastest");
    startState();
    const std::uint32_t first = splitsOf(fastest).at[0];
    SplitSession session;
    session.play(fastest, first + 20);  // past the first gate
    EXPECT_EQ(session.splits.at[0], first);
    session.frame(frameOf({Key::S}));  // a snapshot past it
    session.frame(frameOf({Key::R}));  // back to the start: no crossing
    EXPECT_EQ(session.splits.at[0], 0u);
    EXPECT_EQ(session.passed, std::vector<int>{0});
    session.frame(frameOf({Key::L}));  // loaded past the gate: not passed
    for (int n = 0; n < 30; ++n) {
        session.frame(DemoFrame());
    }
    EXPECT_EQ(session.splits.at[0], 0u);
    EXPECT_EQ(session.passed, std::vector<int>{0});
    // R, then the route crosses it anew, in the new run's own time.
    session.frame(frameOf({Key::R}));
    std::uint32_t n = 0;
    for (const DemoFrame& f : testing::framesOf(fastest)) {
        if (n++ > first) {
            break;
        }
        session.frame(f);
    }
    EXPECT_EQ(session.splits.at[0], first + 1) << "R's frame counts in the new run";
    EXPECT_EQ(session.passed, (std::vector<int>{0, 0}));
}

// A won run earns the best medal whose time it is at or under; the record's time is a fourth
// mark; a run that loaded an old snapshot earns none.
TEST(TrialMedals, EachMedalAtItsBoundary) {
    const struct {
        std::uint32_t time;
        bool mayBeBest;
        Medal medal;
    } cases[] = {
        {kBoundFrames, true, Medal::Record},      {kRecordFrames, true, Medal::Record},
        {kRecordFrames + 1, true, Medal::Gold},   {kGoldFrames, true, Medal::Gold},
        {kGoldFrames + 1, true, Medal::Silver},   {kSilverFrames, true, Medal::Silver},
        {kSilverFrames + 1, true, Medal::Bronze}, {kBronzeFrames, true, Medal::Bronze},
        {kBronzeFrames + 1, true, Medal::None},   {0, true, Medal::None},
        {kRecordFrames, false, Medal::None},      {kGoldFrames, false, Medal::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(medalFor(c.time, c.mayBeBest), c.medal) << c.time << " " << c.mayBeBest;
    }
    EXPECT_LT(kRecordFrames, kGoldFrames);
    EXPECT_LT(kBoundFrames, kRecordFrames);
}

// The panel shows the medals' marks, where the best came from, the ghost's name and the table of
// splits before each run and on the finish card; while racing, the run, the best's time, the
// deaths and the last gate passed, in the table's heading's row.
TEST(TrialMedals, TheMarksShowBeforeARunAndAtItsFinish) {
    const std::string between[] = {
        "\n\nBRONZE 30.00  SILVER 23.00\nGOLD 18.00  RECORD 11.95\nNO RUN BEATS 9.53",
        "\n  imported from fastest.demo\n", "\nGHOST  fastest\n", "\nGATE  TIME   VS BEST\n",
        "\n 1   4.00  -0.50 ahead\n 2   6.00  +1.00 behind\n 3   -\n"};
    const std::string always[] = {"\nBEST   11.95 s\n", "\nDEATHS 0   SESSION 0\n"};
    const struct {
        bool waiting, won;
        bool shown;
    } cases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
    for (const auto& c : cases) {
        Race race;
        race.data.best.time = kRecordFrames;
        race.data.origin = importedFrom("fastest.demo");
        race.ghostName = "fastest";
        race.splits.at[0] = 240;
        race.splits.at[1] = 360;
        race.comparedTo.at[0] = 270;
        race.comparedTo.at[1] = 300;
        SessionLog log;
        log.waiting = c.waiting;
        log.won = c.won;
        const std::string lines = panelLines(race, log);
        for (const std::string& text : between) {
            EXPECT_EQ(lines.find(text) != std::string::npos, c.shown) << text << " in\n" << lines;
        }
        for (const std::string& text : always) {
            EXPECT_NE(lines.find(text), std::string::npos) << text << " in\n" << lines;
        }
        // The splits keep their row: the table's heading, or in a run the last gate passed.
        const std::size_t heading =
            lines.find(c.shown ? "\nGATE  TIME" : "\nGATE 2   6.00  +1.00 behind");
        ASSERT_NE(heading, std::string::npos) << lines;
        EXPECT_EQ(std::count(lines.begin(), lines.begin() + heading, '\n'), c.won ? 7 : 5) << lines;
    }
    // In a run before its first gate, the row stays blank.
    Race race;
    SessionLog log;
    log.waiting = false;
    EXPECT_EQ(panelLines(race, log).find("GATE"), std::string::npos) << panelLines(race, log);
}

// On the finish card R retries (the game's own R), the arrows and the screen's keys do nothing
// new, and any other key replays the run just won; before the win, no key replays.
TEST(TrialFinish, WhichKeysReplayTheRunJustWon) {
    SessionLog log;
    const InputEvent mouse{InputEvent::MouseMove, 0};
    for (const Key k : {Key::V, Key::Space, Key::P, Key::Unknown}) {
        EXPECT_FALSE(asksReplay(log, InputEvent::press(k))) << "before the win";
    }
    log.won = true;
    for (const Key k : {Key::V, Key::Space, Key::P, Key::D, Key::Unknown}) {
        EXPECT_TRUE(asksReplay(log, InputEvent::press(k))) << static_cast<int>(k);
    }
    for (const Key k : {Key::R, Key::Escape, Key::F11, Key::Left, Key::Right, Key::Up, Key::Down}) {
        EXPECT_FALSE(asksReplay(log, InputEvent::press(k))) << static_cast<int>(k);
    }
    EXPECT_FALSE(asksReplay(log, mouse));
}

// A demo judged beside the live game, again and again in one process, is judged the same each
// time, whatever the live game has done between: a process that judges many runs (the records'
// replays, a session's bests) can trust its second verdict as its first.
TEST(TrialRuns, AJudgementBesideTheLiveGameCanBeRepeated) {
    const Demo fastest = shipped("fastest");
    const Demo flight = shipped("winning-flight");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(fastestRun(fastest).time, 717u) << "round " << round;
        EXPECT_EQ(fastestRun(flight).time, 1739u) << "round " << round;
        EXPECT_TRUE(winsAsABest(fastestRun(fastest).demo, 717)) << "round " << round;
        x = 1000;  // the live game anywhere, even in a spike
        xt = -300;
        czas = 12345;
    }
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
        startState();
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
    static std::string read(const fs::path& path) { return testing::fileBytes(path); }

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

// A write killed in the middle leaves its temporary file; the next open removes those whose writer
// has ended, and only those: a running writer's, a name of another form and another file's stay.
TEST_F(PlayerFolder, WritesLeftByEndedWritersAreRemovedAndNothingElse) {
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const pid_t running = fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::pause();
        _exit(0);
    }
    const std::string gone = std::to_string(ended);
    const std::string alive = std::to_string(running);
    struct Case {
        std::string name;
        bool stays;
    };
    const Case cases[] = {
        {std::string(kBestFile) + ".tmp" + gone + "-17", false},
        {std::string(kLastFile) + ".tmp" + gone + "-4", false},
        {std::string(kBestFile) + ".tmp" + alive + "-17", true},
        {std::string(kBestFile) + ".tmp" + std::to_string(getpid()) + "-1", true},
        {std::string(kBestFile) + ".tmp123456789", true},  // whose writer no name tells
        {std::string(kBestFile) + ".tmp" + gone + "-", true},
        {std::string(kBestFile) + ".tmp" + gone + "-x1", true},
        {"notes.txt.tmp" + gone + "-3", true},
        {kBestFile + std::string(".unreadable"), true},
    };
    fs::create_directories(folder);
    for (const Case& c : cases) {
        std::ofstream(folder / c.name) << "half a demo";
    }
    const PlayerData data = open();
    ASSERT_FALSE(data.folder.empty()) << warnings.str();
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(folder / c.name), c.stays) << c.name;
    }
    // And a new write's own temporary file names its writer.
    const std::string made = platform::createTemporaryBeside((folder / kBestFile).string());
    EXPECT_EQ(
        made.rfind((folder / kBestFile).string() + ".tmp" + std::to_string(getpid()) + "-", 0), 0u)
        << made;
}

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
         "RUN 1   11.95 s\nFINISHED   RECORD\n-17.03  NEW BEST\nR: RETRY   OTHER KEY: REPLAY\n"
         "BEST   11.95 s\n  your run, "},
        {"slower", flight, "+17.03",
         "RUN 1   28.98 s\nFINISHED   BRONZE\n+17.03\nR: RETRY   OTHER KEY: REPLAY\nBEST   11.95 "
         "s"},
        {"with an old snapshot", sessionOf({frameOf({Key::S})}, {Key::R, Key::L}, fastest), "",
         "RUN 2   11.95 s\nFINISHED   NO MEDAL\nNOT A BEST: OLD SNAPSHOT\nR: RETRY"},
    };
    // The finish card's splits: each gate's time, and against the best the run began with.
    const char* const splitLines[] = {"\n 1   2.25  -", "\n 1   ", "\n 1   "};
    const char* const against[] = {" ahead", " behind", ""};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startState();
        race.splits = Splits();
        race.comparedTo = race.bestSplits;  // as at a run's start
        SessionLog log;
        FrameRecord record;
        std::ostringstream said;
        for (const DemoFrame& f : testing::framesOf(c.session)) {
            noteTrialFrame(race, log, record, tickNoted(log, record, f, said), said);
        }
        EXPECT_EQ(race.verdict, c.verdict);
        const std::string lines = panelLines(race, log);
        EXPECT_NE(lines.find(c.panel), std::string::npos) << lines;
        EXPECT_NE(lines.find(splitLines[n]), std::string::npos) << lines;
        EXPECT_NE(lines.find(std::string(against[n]) + "\n 2   "), std::string::npos) << lines;
        ++n;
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

// Where the best came from is noted beside it: a demo imported by `best FILE` by the file's name,
// a trial's win as the player's run of today; a note missing, damaged, too long or of another
// best says "unknown", and the best itself stays whole.
TEST_F(PlayerFolder, TheBestsOriginIsNotedBesideIt) {
    PlayerData data = open();
    std::string why;
    const WinningRun flight = fastestRun(shipped("winning-flight"));
    ASSERT_EQ(offerBest(data, flight, why, importedFrom("/far/away/winning-flight.demo")),
              Offered::Taken);
    data = open();
    EXPECT_EQ(data.best.time, flight.time);
    EXPECT_EQ(originText(data.origin), "imported from winning-flight.demo");

    // A trial's win, faster.
    Race race;
    race.data = open();
    ASSERT_EQ(chooseGhost(race, ""), 0);
    startState();
    SessionLog log;
    FrameRecord record;
    std::ostringstream said;
    for (const DemoFrame& f : testing::framesOf(shipped("fastest"))) {
        noteTrialFrame(race, log, record, tickNoted(log, record, f, said), said);
    }
    ASSERT_EQ(race.data.best.time, 717u);
    data = open();
    EXPECT_EQ(data.origin.kind, BestOrigin::Run);
    EXPECT_EQ(data.origin.detail, runToday().detail);
    EXPECT_EQ(data.origin.detail.size(), 10u) << data.origin.detail;
    EXPECT_NE(panelLines(race, log).find("\n  your run, " + runToday().detail + "\n"),
              std::string::npos)
        << panelLines(race, log);

    const std::string best = read(folder / kBestFile);
    const std::string note = read(folder / kNoteFile);
    const struct {
        const char* name;
        std::string text;  // none: the note removed
        bool exists;
    } damaged[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"another best's", "driftle-best-note 1\ntime 1739\nrun 2026-01-01\n", true},
        {"another format", "driftle-best-note 2\ntime 717\nrun 2026-01-01\n", true},
        {"of no kind", "driftle-best-note 1\ntime 717\nlent 2026-01-01\n", true},
        {"with more after it", note + "file x.demo\n", true},
        {"too long", "driftle-best-note 1\ntime 717\nfile " + std::string(600, 'a') + "\n", true},
        {"binary", std::string("\0\xff\xfe", 3), true},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        fs::remove(folder / kNoteFile);
        if (c.exists) {
            std::ofstream(folder / kNoteFile, std::ios::binary) << c.text;
        }
        data = open();
        EXPECT_EQ(originText(data.origin), "origin unknown");
        EXPECT_EQ(data.best.time, 717u);
        EXPECT_EQ(read(folder / kBestFile), best);
        EXPECT_EQ(warnings.str(), "");
    }
    // A good note read back as written.
    std::ofstream(folder / kNoteFile, std::ios::binary) << note;
    EXPECT_EQ(open().origin.kind, BestOrigin::Run);
}

// A session whose only win loaded an old snapshot: its time is the session's best run, said not to
// be a best; none is kept.
TEST_F(PlayerFolder, AWinWithAnOldSnapshotIsTimedButNotABest) {
    Race race;
    race.data = open();
    startState();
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
