#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "sim/commands.h"
#include "sim/replay.h"
#include "support/fresh_state.h"
#include "support/run_start.h"

namespace driftle {
namespace {

// The values as the program starts, read during static initialisation (support.h).
TEST(GameState, TheProgramStartsAtTheBottomLeftAtRestWithEverythingElseZero) {
    const GameStateCopy& s = startingValues();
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
    startState();
    EXPECT_EQ(tab.size(), 101u);
}

// The fresh start is safe to repeat: after a session that won, paused, set the cap to 1 and saved
// a snapshot, every variable, the spike table and the 101 slots are as a new process's start-up
// leaves them. The table's rotations are the unseeded generator's first 100 numbers, which C
// defines as the sequence of srand(1).
TEST(GameState, AFreshStartAfterASessionIsANewProcesssStart) {
    startState();
    DemoError error;
    const Demo fastest = testing::shippedDemo("fastest", error);
    ASSERT_TRUE(error.reason.empty()) << error.reason;
    std::ostringstream out;
    ASSERT_EQ(simulateDemo(fastest, out).won, 717u);
    for (const sf::Keyboard::Key key : {sf::Keyboard::P, sf::Keyboard::V, sf::Keyboard::S}) {
        simulateFrame([&] { handleEvent(testing::keyPress(key), out); }, testing::kRight);
    }
    ASSERT_TRUE(pause);
    ASSERT_EQ(v, kSlowCap);
    ASSERT_NE(wygrana, 0u);
    ASSERT_NE(s_czas, 0);

    startState();
    startState();

    GameStateCopy expected = startingValues();
    std::srand(1);
    for (int i = 1; i <= kSpikeCount; ++i) {
        expected.rot[i] = std::rand() % 361;
    }
    const GameStateCopy now = copyGameState();
    EXPECT_EQ(now.bezczynny, expected.bezczynny);
    EXPECT_EQ(now.wygrana, expected.wygrana);
    EXPECT_EQ(now.pause, expected.pause);
    EXPECT_EQ(now.v, expected.v);
    EXPECT_EQ(now.czas, expected.czas);
    EXPECT_EQ(now.s_czas, expected.s_czas);
    const float floats[][2] = {
        {now.x, expected.x},       {now.y, expected.y},     {now.vx, expected.vx},
        {now.vy, expected.vy},     {now.sx, expected.sx},   {now.sy, expected.sy},
        {now.sxt, expected.sxt},   {now.syt, expected.syt}, {now.s_vx, expected.s_vx},
        {now.s_vy, expected.s_vy}, {now.xt, expected.xt},   {now.yt, expected.yt}};
    for (const auto& pair : floats) {
        EXPECT_EQ(pair[0], pair[1]);
    }
    EXPECT_TRUE(std::equal(std::begin(now.kolec), std::end(now.kolec), std::begin(expected.kolec)));
    EXPECT_TRUE(std::equal(std::begin(now.rot), std::end(now.rot), std::begin(expected.rot)));
    EXPECT_EQ(now.cx[1], 386);
    EXPECT_EQ(now.cy[100], 340);
    ASSERT_EQ(tab.size(), 101u);
    EXPECT_TRUE(std::all_of(tab.begin(), tab.end(), [](const SpikeSlot& slot) {
        return slot.radius == kSlotRadius && slot.points == kSlotPoints;
    }));
}

// reset puts the run back at its start and leaves everything else as it was.
TEST(GameState, ResetRestoresTheRunAndKeepsTheRest) {
    startState();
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

    EXPECT_TRUE(testing::runAtItsStart());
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
