// The lower bound that counts the spikes (tools/spike_bound.h, docs/fastest-run.md): its premises
// hold, it proves more than the rules alone, and a table of runs (the shipped demos, the fastest
// route with its end rushed on the fastest arrows, the fastest route stirred) never beats it, nor
// any of the facts it rests on, in any frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "lower_bound.h"
#include "spike_bound.h"
#include "support/fresh_state.h"

namespace driftle {
namespace {

const bound::SpikeBound& spikeBound() {
    static const bound::SpikeBound computed = [] {
        testing::startWithoutSpikes();
        return bound::spikeBound();
    }();
    return computed;
}

TEST(SpikeBound, ProvesMoreThanTheRulesAloneWithEveryPremiseHolding) {
    const bound::SpikeBound& b = spikeBound();
    EXPECT_EQ(b.broken, "");
    testing::startWithoutSpikes();
    EXPECT_GT(b.frames, bound::lowerBound());
    // The gap between spikes 84 and 80, 3.2 pixels wide: above it the bubble can be no sooner than
    // frame 395, and from its world x the goal is 161 frames away.
    EXPECT_EQ(b.pointFrames, 556);
    EXPECT_EQ(b.gateClimb + b.gateRun, b.pointFrames);
    // The climbs between the points of a chain: past the spikes above the start pad, the bubble
    // climbs late, and no faster than at full speed from there.
    EXPECT_EQ(b.frames, 572);
    EXPECT_GT(b.chainLength, 0);
    EXPECT_EQ(b.gateX, 262);
    EXPECT_EQ(b.gateY, 504);
}

TEST(SpikeBound, LeavesTheGameStateAsItWas) {
    startState();
    x = 321.5f;
    vy = -2.5f;
    yt = -1234.5f;
    const GameStateCopy before = copyGameState();
    const std::size_t slots = tab.size();
    std::string broken;
    bound::earliestHeights(broken);
    bound::earliestWorldX(broken);
    bound::framesFromWorldX(400, broken);
    bound::worldCells(broken);
    bound::largestStep();
    EXPECT_EQ(broken, "");
    const GameStateCopy after = copyGameState();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.vy, before.vy);
    EXPECT_EQ(after.yt, before.yt);
    EXPECT_EQ(after.cx[95], before.cx[95]);
    EXPECT_EQ(tab.size(), slots);
}

// The kill discs' line at the top, unseen, and its continuation to the left from spike 85: no
// chain of free cells a step apart, right of x = 470, leads from below it (y 410 to 440) to
// above it (y < 290). A bound that let the bubble through would be far too low; two kill discs
// that overlap leave only a thin lens, which the cells must close too.
TEST(SpikeBound, TheCellsCloseTheLineOfSpikesAtTheTop) {
    std::string broken;
    const bound::WorldCells cells = bound::worldCells(broken);
    ASSERT_EQ(broken, "");
    constexpr int kLeft = 470 / bound::kCellSize;
    constexpr int kTop = 250 / bound::kCellSize;
    constexpr int kBottom = 440 / bound::kCellSize;
    const int reach = static_cast<int>(std::ceil(bound::kStep / bound::kCellSize));
    auto blocked = [&](int col, int row) {
        return cells.blockedAt(col * bound::kCellSize + 1, row * bound::kCellSize + 1);
    };
    std::vector<char> seen(static_cast<std::size_t>(cells.cols) * cells.rows, 0);
    std::vector<std::pair<int, int>> todo;
    for (int col = kLeft; col < cells.cols; ++col) {
        for (int row = 410 / bound::kCellSize; row < kBottom; ++row) {
            if (!blocked(col, row)) {
                todo.push_back({col, row});
                seen[static_cast<std::size_t>(row) * cells.cols + col] = 1;
            }
        }
    }
    ASSERT_GT(todo.size(), 1000u);
    int highest = kBottom;
    while (!todo.empty()) {
        const auto [col, row] = todo.back();
        todo.pop_back();
        highest = std::min(highest, row);
        for (int r = std::max(kTop, row - reach); r <= std::min(kBottom, row + reach); ++r) {
            for (int c = std::max(kLeft, col - reach); c <= std::min(cells.cols - 1, col + reach);
                 ++c) {
                char& s = seen[static_cast<std::size_t>(r) * cells.cols + c];
                if (s == 0 && !blocked(c, r)) {
                    s = 1;
                    todo.push_back({c, r});
                }
            }
        }
    }
    EXPECT_GE(highest * bound::kCellSize, 290);
    // Free water stays free: the start, the goal's corner.
    EXPECT_FALSE(cells.blockedAt(kStartX - kStartXt, kStartY - kStartYt));
    EXPECT_FALSE(cells.blockedAt(1240, 230));
}

// One run: the held arrows of each frame, from a fresh start.
using Arrows = std::vector<std::uint8_t>;

Arrows arrowsOf(const Demo& demo) {
    Arrows run;
    for (const DemoFrame& f : testing::framesOf(demo)) {
        const HeldKeys& h = f.held;
        run.push_back(static_cast<std::uint8_t>((h.left ? 1 : 0) | (h.right ? 2 : 0) |
                                                (h.up ? 4 : 0) | (h.down ? 8 : 0)));
    }
    return run;
}

HeldKeys keysOf(std::uint8_t bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

struct Checked {
    int won = 0;
    int restarts = 0;
    std::string fault;  // the first fact a frame broke
};

// Plays a run and checks, frame by frame, what the bound rests on: a frame the bubble survives
// ends out of every blocked cell, at most a step from where the frame before ended, no higher in
// the world than the run up allows by then, no further right than the run right from the start
// allows, and no higher than any earlier frame end since the last restart allows by the climb's
// speed; and, when the run wins, it wins no sooner than the frames to the goal from the world x
// of each frame after its last restart, nor than the bound.
Checked check(const Arrows& run, bool spikes, const std::vector<int>& heights,
              const std::vector<int>& across, const bound::WorldCells& cells,
              std::map<int, int>& toGoal) {
    startState();
    if (!spikes) {
        tab.clear();  // no spike slot, no spike pass
    }
    Checked result;
    std::vector<std::pair<double, double>> since;  // the world points since the last restart
    double wx = static_cast<double>(x) - xt;
    double wy = static_cast<double>(y) - yt;
    since.push_back({wx, wy});
    // The largest world y + kClimbPerFrame * frame since the last restart.
    double climbedFrom = wy;
    auto fail = [&](int frame, const std::string& what) {
        if (result.fault.empty()) {
            result.fault = "frame " + std::to_string(frame) + ": " + what;
        }
    };
    for (int frame = 1; frame <= static_cast<int>(run.size()); ++frame) {
        const bool restarted = simulateFrame([] {}, keysOf(run[frame - 1]));
        if (wygrana != 0) {
            result.won = frame;
            break;
        }
        const double nx = static_cast<double>(x) - xt;
        const double ny = static_cast<double>(y) - yt;
        const double reached = ny + bound::kClimbPerFrame * frame;
        if (restarted) {
            ++result.restarts;
            since.clear();
            climbedFrom = reached;
        } else {
            if (climbedFrom > reached + bound::kClimbOnce) {
                fail(frame, "climbed faster than a climb can");
            }
            climbedFrom = std::max(climbedFrom, reached);
            if (spikes && cells.blockedAt(nx, ny)) {
                fail(frame, "survived in a blocked cell");
            }
            if (std::fabs(nx - wx) > bound::kStep || std::fabs(ny - wy) > bound::kStep) {
                fail(frame, "moved more than a step");
            }
        }
        if (frame < heights[static_cast<std::size_t>(std::ceil(ny))]) {
            fail(frame, "higher than the run up allows");
        }
        if (frame < across[static_cast<std::size_t>(std::floor(nx))]) {
            fail(frame, "further right than the run right allows");
        }
        wx = nx;
        wy = ny;
        since.push_back({wx, wy});
    }
    if (result.won == 0) {
        return result;
    }
    const int first = result.won - static_cast<int>(since.size());
    for (std::size_t i = 0; i < since.size(); ++i) {
        const int worldX = static_cast<int>(std::ceil(since[i].first));
        auto known = toGoal.find(worldX);
        if (known == toGoal.end()) {
            std::string broken;
            known = toGoal.emplace(worldX, bound::framesFromWorldX(worldX, broken)).first;
            EXPECT_EQ(broken, "");
        }
        const int frame = first + static_cast<int>(i);
        if (result.won - frame < known->second) {
            fail(frame, "wins sooner than its world x allows");
        }
    }
    if (spikes && result.won < spikeBound().frames) {
        fail(result.won, "won before the bound");
    }
    return result;
}

// The table: the shipped demos; the fastest route with its end rushed, Right and Up held (or one
// of them) from some frame on; and the fastest route stirred, a few frames of random arrows in
// it. Every run keeps every fact; some must win, or the table proves nothing.
TEST(SpikeBound, NoRunInTheTableBeatsItOrBreaksAFactItRestsOn) {
    std::string broken;
    const std::vector<int> heights = bound::earliestHeights(broken);
    ASSERT_EQ(broken, "");
    const std::vector<int> across = bound::earliestWorldX(broken);
    ASSERT_EQ(broken, "");
    const bound::WorldCells cells = bound::worldCells(broken);
    ASSERT_EQ(broken, "");
    std::map<int, int> toGoal;
    DemoError error;
    const Arrows fastest = arrowsOf(testing::shippedDemo("fastest", error));
    ASSERT_FALSE(fastest.empty()) << error.reason;
    const Arrows flight = arrowsOf(testing::shippedDemo("winning-flight", error));
    ASSERT_FALSE(flight.empty()) << error.reason;

    struct Case {
        std::string name;
        Arrows run;
        bool spikes = true;
    };
    std::vector<Case> cases = {{"fastest.demo", fastest}, {"winning-flight.demo", flight}};
    // With the spikes gone, the facts about motion alone are met exactly: Right and Up from the
    // start climb as fast as the run up and cross as fast as the run right; Up alone and then
    // both from the frame that leaves just the frames the run right needs end exactly as late as
    // the bound from that world x says.
    testing::startWithoutSpikes();
    const int climb = bound::lowerBound();
    const int crossing = bound::horizontalBound().frames;
    cases.push_back({"Right and Up, no spikes", Arrows(600, 2 | 4), false});
    Arrows late(static_cast<std::size_t>(climb - crossing), 4);
    late.resize(600, 2 | 4);
    cases.push_back({"Up, then Right and Up, no spikes", late, false});
    for (const std::uint8_t rush : {2 | 4, 2, 4}) {
        for (std::size_t from = 0; from < fastest.size(); from += 25) {
            Arrows run(fastest.begin(), fastest.begin() + static_cast<long>(from));
            run.resize(900, rush);
            cases.push_back(
                {"rushed " + std::to_string(rush) + " from " + std::to_string(from), run});
        }
    }
    std::mt19937 random(556);
    const std::uint8_t arrows[] = {0, 1, 2, 4, 8, 1 | 4, 1 | 8, 2 | 4, 2 | 8};
    for (int n = 0; n < 60; ++n) {
        Arrows run = fastest;
        const int at = std::uniform_int_distribution<>(0, static_cast<int>(run.size()) - 8)(random);
        for (std::size_t k = static_cast<std::size_t>(at); k < static_cast<std::size_t>(at) + 3;
             ++k) {
            run[k] = arrows[std::uniform_int_distribution<>(0, 8)(random)];
        }
        run.resize(1000, 2 | 4);
        cases.push_back({"stirred at " + std::to_string(at), run});
    }
    int wins = 0;
    for (const Case& c : cases) {
        const Checked result = check(c.run, c.spikes, heights, across, cells, toGoal);
        EXPECT_EQ(result.fault, "") << c.name;
        if (!c.spikes) {
            EXPECT_EQ(result.won, climb) << c.name;
        }
        wins += result.won > 0 && c.spikes ? 1 : 0;
    }
    EXPECT_GT(wins, 10);
}

}  // namespace
}  // namespace driftle
