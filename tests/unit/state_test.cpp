#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "support.h"

namespace driftle {
namespace {

using testing::startUp;

struct StartingValues {
    unsigned bezczynny, wygrana;
    bool pause;
    float x, y, vx, vy, xt, yt;
    float sx, sy, sxt, syt, s_vx, s_vy;
    int czas, s_czas, v;
    bool anyNearFlag, anySpikeValue;
    std::size_t spikeSlots;
};

// The values every variable holds as the program starts, read during the static initialisation
// of this test program: before main, and so before any test or helper assigns one. The game's
// variables are constant-initialised, so they hold their values before any dynamic
// initialisation such as this one runs.
const StartingValues kAtStart = [] {
    auto anyNonZero = [](const int(&values)[kSpikeSlots]) {
        return std::any_of(std::begin(values), std::end(values), [](int n) { return n != 0; });
    };
    return StartingValues{bezczynny,
                          wygrana,
                          pause,
                          x,
                          y,
                          vx,
                          vy,
                          xt,
                          yt,
                          sx,
                          sy,
                          sxt,
                          syt,
                          s_vx,
                          s_vy,
                          czas,
                          s_czas,
                          v,
                          std::any_of(std::begin(kolec), std::end(kolec), [](bool k) { return k; }),
                          anyNonZero(cx) || anyNonZero(cy) || anyNonZero(rot),
                          tab.size()};
}();

TEST(GameState, TheProgramStartsAtTheBottomLeftAtRestWithEverythingElseZero) {
    const StartingValues& s = kAtStart;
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
    EXPECT_FALSE(s.anyNearFlag);
    EXPECT_FALSE(s.anySpikeValue);
    EXPECT_EQ(s.spikeSlots, 0u);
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
