#include <gtest/gtest.h>

#include "support.h"

namespace driftle {
namespace {

using testing::restoreStartingValues;
using testing::startUp;

TEST(GameState, FreshProcessStartsAtTheBottomLeftAtRest) {
    restoreStartingValues();
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, 600.0f);
    EXPECT_EQ(xt, 0.0f);
    EXPECT_EQ(yt, -2100.0f);
    EXPECT_EQ(vx, 0.0f);
    EXPECT_EQ(vy, 0.0f);
    EXPECT_EQ(czas, 0);
    EXPECT_EQ(v, 6);
    EXPECT_FALSE(pause);
    EXPECT_EQ(wygrana, 0u);
    EXPECT_EQ(bezczynny, 0u);
    EXPECT_EQ(sx + sy + sxt + syt + s_vx + s_vy, 0.0f);
    EXPECT_EQ(s_czas, 0);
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
