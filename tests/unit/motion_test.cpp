/*
 * Checks one frame's motion by calling its parts directly on the shared game variables: steer
 * changes the velocity, moveBubble applies the bounds, the move and the cap, and scrollAndGoal
 * shifts the world offset and detects the win. Most tests set the variables by hand and run one
 * part alone, while two run all three in that order, where each part works on what the one before
 * left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/motion.h"
#include "support/fresh_state.h"

namespace driftle {
namespace {

using testing::kLeft;
using testing::kRight;

// The state is global, so each test starts from a fresh one instead of what the previous test
// left.
class Motion : public ::testing::Test {
protected:
    void SetUp() override { startState(); }
};

// Exact equality is meant: adding 0.1f over and over would drift off these quotients, so a step
// has to land back on the grid.
TEST_F(Motion, StepsStayOnTheGridOfTenths) {
    // 60 steps up and back down again land exactly on the single-precision tenths.
    for (int k = 1; k <= 60; ++k) {
        steer(kRight);
        ASSERT_EQ(vx, static_cast<float>(k) / 10.0f) << "after " << k << " steps";
    }
    for (int k = 59; k >= -60; --k) {
        steer(kLeft);
        ASSERT_EQ(vx, static_cast<float>(k) / 10.0f) << "at " << k << " tenths";
    }
}

TEST_F(Motion, OppositeKeysCancelAndPauseFreezesSteering) {
    vx = 2.3f;
    vy = -0.4f;
    steer({true, true, true, true});
    EXPECT_EQ(vx, 2.3f);
    EXPECT_EQ(vy, -0.4f);
    pause = true;
    steer(kRight);
    // The fourth flag is down, so the paused check covers both axes.
    steer({false, false, false, true});
    EXPECT_EQ(vx, 2.3f);
    EXPECT_EQ(vy, -0.4f);
}

// The bounds act before the move with strict tests; the cap acts after the move.
TEST_F(Motion, BoundsBeforeTheMoveAreStrict) {
    struct Case {
        float x, vx, y, vy;      // before
        float x2, vx2, y2, vy2;  // after one motion step
    };
    // The first row fixes the order: from 25 at -1 the bubble ends at 24, which a bound applied
    // after the move would pull back to 25.
    const Case cases[] = {
        {25, -1, 25, -1, 24, -1, 24, -1},           // on the bounds: left alone
        {575, 1, 625, 1, 576, 1, 626, 1},           // on the far bounds: left alone
        {24.9f, -1, 300, 0, 25, 0, 300, 0},         // just outside: set on the bound, stopped
        {575.1f, 0.1f, 625.5f, 2, 575, 0, 625, 0},  // outside on both axes
        {580, 0, 20, -3, 575, 0, 25, 0},
        {300, 2, 24, 1, 302, 2, 25, 0},  // a bound zeroes only its own axis
    };
    for (const Case& c : cases) {
        x = c.x;
        vx = c.vx;
        y = c.y;
        vy = c.vy;
        moveBubble();
        EXPECT_EQ(x, c.x2) << "from x " << c.x;
        EXPECT_EQ(vx, c.vx2) << "from x " << c.x;
        EXPECT_EQ(y, c.y2) << "from y " << c.y;
        EXPECT_EQ(vy, c.vy2) << "from y " << c.y;
    }
}

TEST_F(Motion, TheCapCutsAfterTheMove) {
    struct Case {
        int cap;
        float vx, vy;
        float dx, vx2, vy2;
    };
    // The distance moved is the uncut velocity: 6.1 carries x to 306.1, and only then becomes 6.
    const Case cases[] = {
        {6, 6.1f, -6.1f, 6.1f, 6, -6},
        {6, 5.9f, 6.0f, 5.9f, 5.9f, 6},
        {1, 6, 0.5f, 6, 1, 0.5f},  // the cap dropped in flight: one more frame at 6
        {1, -1.1f, -1, -1.1f, -1, -1},
    };
    for (const Case& c : cases) {
        v = c.cap;
        x = 300;
        y = 300;
        vx = c.vx;
        vy = c.vy;
        moveBubble();
        EXPECT_EQ(x, 300 + c.dx);
        EXPECT_EQ(vx, c.vx2);
        EXPECT_EQ(vy, c.vy2);
    }
}

// At 575 the strict bound lets 0.1 through, giving 575.1; next frame the bound resets x to 575 and
// zeroes the velocity before the move. The yt of -1000 keeps the goal from firing.
TEST_F(Motion, RightKeyAgainstTheRightBoundAlternatesBetween575And575Point1) {
    x = 575;
    xt = -672;  // the world no longer scrolls right
    yt = -1000;
    y = 300;
    for (int frame = 0; frame < 6; ++frame) {
        steer(kRight);
        moveBubble();
        scrollAndGoal();
        EXPECT_EQ(x, frame % 2 == 0 ? 575.1f : 575.0f) << "frame " << frame;
    }
}

TEST_F(Motion, ScrollRulesHoldTheBubbleOnTheZoneEdges) {
    struct Case {
        const char* name;
        float x, y, vx, vy, xt, yt;
        float x2, y2, xt2, yt2;
    };
    // The offset moves by the whole velocity, not by the overshoot: 404 at 6 takes xt from -100 to
    // -106. Limits are tested before scrolling, so -666 may still end at -672, past -670.
    const Case cases[] = {
        {"right scrolls", 404, 300, 6, 0, -100, -1000, 400, 300, -106, -1000},
        {"right on the edge scrolls", 400, 300, 0.5f, 0, -100, -1000, 400, 300, -100.5f, -1000},
        {"right at the limit stops", 404, 300, 6, 0, -670, -1000, 404, 300, -670, -1000},
        {"right passes the limit", 404, 300, 6, 0, -666, -1000, 400, 300, -672, -1000},
        {"left scrolls", 196, 300, -4, 0, -10, -1000, 200, 300, -6, -1000},
        {"left at zero stops", 196, 300, -4, 0, 0, -1000, 196, 300, 0, -1000},
        {"left passes zero", 196, 300, -4, 0, -2, -1000, 200, 300, 2, -1000},
        {"bottom at the start does not scroll", 150, 600, 0, 0, 0, -2100, 150, 600, 0, -2100},
        {"bottom scrolls", 300, 455, 0, 5, 0, -2000, 300, 450, 0, -2005},
        {"top scrolls", 300, 194, 0, -6, 0, -1000, 300, 200, 0, -994},
        {"top passes zero", 300, 194, 0, -6, 0, -3, 300, 200, 0, 3},
        {"diagonal", 406, 196, 6, -4, -20, -500, 400, 200, -26, -496},
        {"middle zone does not scroll", 300, 300, 3, 3, -20, -500, 300, 300, -20, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeRun({c.x, c.y, c.vx, c.vy, c.xt, c.yt});
        scrollAndGoal();
        EXPECT_EQ(x, c.x2);
        EXPECT_EQ(y, c.y2);
        EXPECT_EQ(xt, c.xt2);
        EXPECT_EQ(yt, c.yt2);
        EXPECT_EQ(wygrana, 0u);
    }
}

TEST_F(Motion, GoalNeedsAllThreeStrictConditions) {
    struct Case {
        float x, xt, yt;
        bool wins;
    };
    // The thresholds are x above 570, xt below -670 and yt above -38; rows sitting exactly on one
    // must fail.
    const Case cases[] = {
        {570.5f, -672, -37.9f, true}, {570, -672, -10, false},   {571, -670, -10, false},
        {571, -670.5f, -38, false},   {571, -670.5f, -37, true}, {575, -676, 5, true},
        {571, -600, 0, false},        {560, -672, 0, false},
    };
    for (const Case& c : cases) {
        wygrana = 0;
        placeRun({c.x, 300, 0, 0, c.xt, c.yt});
        scrollAndGoal();
        EXPECT_EQ(wygrana, c.wins ? 1u : 0u) << c.x << " " << c.xt << " " << c.yt;
        if (c.wins) {
            EXPECT_EQ(x, 1180.0f);
            EXPECT_EQ(y, 300.0f);
        }
    }
}

// Each frame the bound pulls x from 1180 to 575 and vy lifts y to 294; the goal conditions then
// hold again and put the bubble back at 1180, 300.
TEST_F(Motion, TheWonStateRenewsItselfEveryFrame) {
    placeRun({1180, 300, 0, -6, -672, 0});
    wygrana = 1;
    for (int frame = 0; frame < 20; ++frame) {
        steer(kRight);
        moveBubble();
        scrollAndGoal();
        ASSERT_EQ(x, 1180.0f);
        ASSERT_EQ(y, 300.0f);
        ASSERT_EQ(xt, -672.0f);
        ASSERT_EQ(yt, 0.0f);
        ASSERT_EQ(wygrana, 1u);
    }
}

}  // namespace
}  // namespace driftle
