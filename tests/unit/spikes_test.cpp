#include <gtest/gtest.h>

#include <vector>

#include "spikes.h"
#include "support.h"

namespace driftle {
namespace {

using testing::startUp;

class Spikes : public ::testing::Test {
protected:
    void SetUp() override { startUp(); }

    // Puts the bubble's centre at a world point, with the window at the given offsets.
    static void bubbleAtWorld(float wx, float wy, float offX, float offY) {
        xt = offX;
        yt = offY;
        x = wx + xt;
        y = wy + yt;
    }
};

TEST_F(Spikes, WallBuildsTheLevelAndLeavesSlotZeroAlone) {
    EXPECT_EQ(cx[0], 0);
    EXPECT_EQ(cy[0], 0);
    EXPECT_EQ(rot[0], 0);
    EXPECT_EQ(cx[1], 386);
    EXPECT_EQ(cy[1], 2700);
    EXPECT_EQ(cx[94], 24);
    EXPECT_EQ(cy[94], 64);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_GE(rot[i], 0);
        EXPECT_LE(rot[i], 360);
    }
    // The visible field runs from the bottom of the level to the top.
    for (int i = 2; i <= 94; ++i) {
        EXPECT_LE(cy[i], cy[i - 1]) << i;
    }
    for (int i = 95; i <= 100; ++i) {
        EXPECT_EQ(cy[i], 340) << i;
    }
}

TEST_F(Spikes, RotationsComeFromTheUnseededGeneratorInIndexOrder) {
    std::srand(1);  // what an unseeded generator starts from
    std::vector<int> expected;
    for (int i = 1; i <= 100; ++i) {
        expected.push_back(std::rand() % 361);
    }
    std::srand(1);
    wall();
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(rot[i], expected[i - 1]) << i;
    }
}

// The box test is inclusive at 670 on each axis, the touch inclusive at 60.
TEST_F(Spikes, NearBoxAndTouchDistanceAreInclusive) {
    struct Case {
        const char* name;
        float dx, dy;  // bubble centre minus spike centre
        bool near, restarts;
    };
    const Case cases[] = {
        {"670 across", 670, 0, true, false},
        {"670 on both axes", -670, 670, true, false},
        {"just past 670 across", 670.01f, 0, false, false},
        {"just past 670 down", 0, -670.01f, false, false},
        {"exactly 60 apart", 60, 0, true, true},
        {"exactly 60 diagonally", 36, 48, true, true},
        {"just over 60", 60.01f, 0, true, false},
        {"on top of it", 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Spike 50 at world (238, 1100); the window placed so that nothing else is close.
        bubbleAtWorld(238 + c.dx, 1100 + c.dy, -100, -800);
        const float xBefore = x;
        EXPECT_EQ(testSpike(50), c.near);
        EXPECT_EQ(x, c.restarts ? 150.0f : xBefore);
        kolec[50] = false;
    }
}

TEST_F(Spikes, TheUnseenLineKills) {
    // Just below spike 97 of the invisible line, 55 pixels away.
    bubbleAtWorld(962, 395, -500, -100);
    testSpikes();
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(yt, -2100.0f);
}

TEST_F(Spikes, AtTheStartExactlyTheFirstSpikesAreNear) {
    std::vector<int> near;
    for (int i = 100; i > 0; --i) {
        if (testSpike(i) && i <= kLastDrawnSpike) {
            near.push_back(i);
        }
        kolec[i] = false;
    }
    EXPECT_EQ(near, (std::vector<int>{16, 12, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(Spikes, ThePassLeavesEveryFlagClearAndTouchesNothingAtTheStart) {
    testSpikes();
    for (bool k : kolec) {
        EXPECT_FALSE(k);
    }
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, 600.0f);
}

// A touch restarts the run in the middle of the pass; the rest of the pass sees the new run, and
// at the start position nothing can touch again.
TEST_F(Spikes, ATouchRestartsOnceInTheMiddleOfThePass) {
    bubbleAtWorld(24, 70, 0, 0);  // on spike 94, top left of the level
    czas = 500;
    wygrana = 1;
    pause = true;
    testSpikes();
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, 600.0f);
    EXPECT_EQ(xt, 0.0f);
    EXPECT_EQ(yt, -2100.0f);
    EXPECT_EQ(czas, 0);
    EXPECT_EQ(wygrana, 0u);
    EXPECT_TRUE(pause);
}

TEST_F(Spikes, WithoutSpikeSlotsThePassVisitsNothing) {
    tab.clear();
    bubbleAtWorld(386, 2700, 0, -2100);  // on spike 1
    testSpikes();
    EXPECT_EQ(x, 386.0f);
}

}  // namespace
}  // namespace driftle
