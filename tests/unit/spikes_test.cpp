#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "sim/spikes.h"
#include "support/fresh_state.h"
#include "support/run_start.h"

namespace driftle {
namespace {

class Spikes : public ::testing::Test {
protected:
    void SetUp() override { startState(); }

    // Puts the bubble's centre at a world point, with the window at the given offsets.
    static void bubbleAtWorld(float wx, float wy, float offX, float offY) {
        xt = offX;
        yt = offY;
        x = wx + xt;
        y = wy + yt;
    }

    // One whole pass; returns whether it restarted the run.
    static bool pass() {
        SpikesShown shown;
        return spikePass(shown);
    }
};

// The level: world centres of spikes 1 to 100, as the player has always met them.
constexpr int kLevelLayout[100][2] = {
    {386, 2700},  {265, 2535},  {380, 2524},  {160, 2480},  {68, 2470},    // 5
    {558, 2354},  {440, 2324},  {634, 2288},  {744, 2250},  {380, 2246},   // 10
    {840, 2188},  {448, 2172},  {940, 2128},  {1054, 2126}, {1170, 2100},  // 15
    {434, 2062},  {672, 2002},  {1240, 1996}, {360, 1970},  {508, 1966},   // 20
    {260, 1914},  {126, 1892},  {1102, 1878}, {708, 1816},  {560, 1812},   // 25
    {820, 1802},  {636, 1770},  {510, 1762},  {250, 1730},  {356, 1722},   // 30
    {434, 1720},  {154, 1708},  {880, 1704},  {706, 1692},  {44, 1672},    // 35
    {162, 1616},  {436, 1532},  {44, 1512},   {432, 1432},  {446, 1324},   // 40
    {440, 1238},  {1040, 1216}, {1236, 1202}, {18, 1174},   {540, 1162},   // 45
    {450, 1140},  {806, 1124},  {692, 1102},  {588, 1100},  {238, 1100},   // 50
    {924, 1098},  {338, 1088},  {516, 1070},  {1020, 1050}, {140, 1016},   // 55
    {1088, 1013}, {246, 1006},  {346, 1000},  {1200, 978},  {516, 888},    // 60
    {568, 856},   {402, 852},   {270, 838},   {166, 826},   {382, 796},    // 65
    {738, 790},   {62, 774},    {520, 738},   {838, 736},   {648, 710},    // 70
    {916, 698},   {738, 672},   {978, 668},   {382, 644},   {448, 632},    // 75
    {844, 610},   {352, 608},   {994, 566},   {484, 556},   {310, 536},    // 80
    {552, 520},   {760, 514},   {494, 472},   {238, 436},   {516, 366},    // 85
    {633, 348},   {730, 344},   {118, 256},   {568, 166},   {70, 160},     // 90
    {1114, 140},  {800, 134},   {700, 86},    {24, 64},     {796, 340},    // 95
    {872, 340},   {962, 340},   {1054, 340},  {1146, 340},  {1232, 340},   // 100
};

TEST_F(Spikes, WallBuildsTheWholeLevelAndLeavesSlotZeroAlone) {
    EXPECT_EQ(cx[0], 0);
    EXPECT_EQ(cy[0], 0);
    EXPECT_EQ(rot[0], 0);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(cx[i], kLevelLayout[i - 1][0]) << "spike " << i;
        EXPECT_EQ(cy[i], kLevelLayout[i - 1][1]) << "spike " << i;
        EXPECT_GE(rot[i], 0);
        EXPECT_LE(rot[i], 360);
    }
}

// Nothing in the start-up seeds the generator: from a generator in its unseeded state (which is
// that of srand(1)) the start-up draws the first 100 values, one per spike in index order.
TEST_F(Spikes, RotationsComeFromTheUnseededGeneratorInIndexOrder) {
    std::srand(1);
    std::vector<int> expected;
    for (int i = 1; i <= 100; ++i) {
        expected.push_back(std::rand() % 361);
    }
    std::srand(1);
    startState();
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(rot[i], expected[static_cast<std::size_t>(i - 1)]) << i;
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
    pass();
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(yt, -2100.0f);
}

TEST_F(Spikes, AtTheStartExactlyTheFirstSpikesAreNoted) {
    SpikesShown shown;
    spikePass(shown);
    std::vector<int> near;
    for (int n = 0; n < shown.count; ++n) {
        near.push_back(shown.at[n].i);
        EXPECT_EQ(shown.at[n].x, cx[shown.at[n].i] + xt);
        EXPECT_EQ(shown.at[n].y, cy[shown.at[n].i] + yt);
    }
    EXPECT_EQ(near, (std::vector<int>{16, 12, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(Spikes, ThePassLeavesEveryFlagClearAndTouchesNothingAtTheStart) {
    pass();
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
    pass();
    EXPECT_TRUE(testing::runAtItsStart());
    EXPECT_TRUE(pause);
}

TEST_F(Spikes, WithoutSpikeSlotsThePassVisitsNothing) {
    tab.clear();
    bubbleAtWorld(386, 2700, 0, -2100);  // on spike 1
    pass();
    EXPECT_EQ(x, 386.0f);
}

}  // namespace
}  // namespace driftle
