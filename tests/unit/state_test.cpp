#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "support/fresh_state.h"

namespace driftle {
namespace {

using testing::startUp;

// The values as the program starts, read during static initialisation (support.h).
TEST(GameState, TheProgramStartsAtTheBottomLeftAtRestWithEverythingElseZero) {
    const GameStateCopy& s = testing::kStartingValues;
    EXPECT_EQ(s.x, 150.0f);
    EXPECT_EQ(s.y, 600.0f);
    EXPECT_EQ(s.xt, 0.0f);
    EXPECT_EQ(s.yt, -2100.0f);
    EXPECT_EQ(s.vx, 0.0f);
    EXPECT_EQ(s.vy, 0.0f);
    EXPECT_EQ(s.czas, 0);
    EXPECT_EQ(s.v, 6);
    EXPECT_FALSE(s.pause);
    EXPECT_EQ(s.wygrana, 0u);
    EXPECT_EQ(s.bezczynny, 0u);
    EXPECT_EQ(s.sx, 0.0f);
    EXPECT_EQ(s.sy, 0.0f);
    EXPECT_EQ(s.sxt, 0.0f);
    EXPECT_EQ(s.syt, 0.0f);
    EXPECT_EQ(s.s_vx, 0.0f);
    EXPECT_EQ(s.s_vy, 0.0f);
    EXPECT_EQ(s.s_czas, 0);
    // The spike table and its slots are empty until the start-up fills them.
    const auto zero = [](int n) { return n == 0; };
    EXPECT_TRUE(std::none_of(std::begin(s.kolec), std::end(s.kolec), [](bool k) { return k; }));
    EXPECT_TRUE(std::all_of(std::begin(s.cx), std::end(s.cx), zero));
    EXPECT_TRUE(std::all_of(std::begin(s.cy), std::end(s.cy), zero));
    EXPECT_TRUE(std::all_of(std::begin(s.rot), std::end(s.rot), zero));
    EXPECT_EQ(testing::kStartingSpikeSlots, 0u);
}

TEST(GameState, StartUpFillsOneHundredAndOneSpikeSlots) {
    startUp();
    EXPECT_EQ(tab.size(), 101u);
}

// reset puts the run back at its start and leaves everything else as it was.
TEST(GameState, ResetRestoresTheRunAndKeepsTheRest) {
    startUp();
    x = 321;
    y = 45;
    vx = 5.9f;
    vy = -3;
    xt = -400;
    yt = -12;
    czas = 7777;
    wygrana = 1;
    pause = true;
    bezczynny = 400;
    v = 1;
    sx = 1;
    sy = 2;
    sxt = 3;
    syt = 4;
    s_vx = 5;
    s_vy = 6;
    s_czas = 7;
    const int rotBefore = rot[42];

    reset();

    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, 600.0f);
    EXPECT_EQ(vx, 0.0f);
    EXPECT_EQ(vy, 0.0f);
    EXPECT_EQ(xt, 0.0f);
    EXPECT_EQ(yt, -2100.0f);
    EXPECT_EQ(czas, 0);
    EXPECT_EQ(wygrana, 0u);
    // Untouched by a restart.
    EXPECT_TRUE(pause);
    EXPECT_EQ(bezczynny, 400u);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(syt, 4.0f);
    EXPECT_EQ(s_vy, 6.0f);
    EXPECT_EQ(s_czas, 7);
    EXPECT_EQ(rot[42], rotBefore);
    EXPECT_EQ(cx[1], 386);
}

}  // namespace
}  // namespace driftle
