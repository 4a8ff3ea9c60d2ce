#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <sstream>

#include "sim/commands.h"
#include "support/fresh_state.h"
#include "window/frame.h"

namespace driftle {
namespace {

using testing::keyPress;

TEST(Counters, AdvanceOnlyWhileNeitherPausedNorWon) {
    struct Case {
        bool paused;
        unsigned won;
        bool counts;
    };
    const Case cases[] = {{false, 0, true}, {true, 0, false}, {false, 1, false}, {true, 1, false}};
    for (const Case& c : cases) {
        startState();
        pause = c.paused;
        wygrana = c.won;
        czas = 10;
        bezczynny = 20;
        countFrame();
        EXPECT_EQ(czas, c.counts ? 11 : 10);
        EXPECT_EQ(bezczynny, c.counts ? 21u : 20u);
    }
}

TEST(Counters, TheClockStopsAtItsLargestValueAndTheIdleCounterWraps) {
    startState();
    czas = INT_MAX - 2;
    bezczynny = UINT_MAX - 1;
    for (int i = 0; i < 5; ++i) {
        countFrame();
    }
    EXPECT_EQ(czas, INT_MAX);
    EXPECT_EQ(bezczynny, 3u);
}

TEST(Clock, RecomposedEveryFrameInTheFirstSecondThenOnWholeSeconds) {
    struct Case {
        int czas;
        bool recomposed;
        int shows;  // seconds, when recomposed
    };
    const Case
        cases[] =
            {
                {0, true, 0},        {1, true, 0},    {59, true, 0},  {60, true, 1},
                {61, false, 0},      {119, false, 0}, {120, true, 2}, {3600, true, 60},
                {-5, true, 0},  // never stored by the game, but the test is signed
                {INT_MAX, false, 0},
            };
    for (const Case& c : cases) {
        startState();
        FrameRecord record;
        record.clockSeconds = 999;  // what the clock showed before
        czas = c.czas;
        refreshClock(record);
        EXPECT_EQ(record.clockSeconds, c.recomposed ? c.shows : 999) << c.czas;
    }
}

TEST(Scene, ComposingReusesTheStreamWithoutLeftovers) {
    std::ostringstream str;
    sf::Text pauza;
    sf::Text win;
    composeString(win, str, "Wygrana!!! Jejeje");
    composeString(pauza, str, "PAUZA");
    EXPECT_EQ(win.getString().toAnsiString(), "Wygrana!!! Jejeje\n");
    EXPECT_EQ(pauza.getString().toAnsiString(), "PAUZA\n");
}

TEST(Scene, KeyListIsTheSevenLinesInOrder) {
    std::ostringstream out;
    printKeyList(out);
    EXPECT_EQ(out.str(),
              "P - Pauza\nR - Reset\nD - Kordy\nS - Save\nL - Load\nV - Vmax= 1 or 6\n"
              "Sterowanie - strzalki\n");
}

// An hour of play at 60 frames a second, with random held keys and commands, keeps every
// invariant of the game state.
TEST(LongPlay, AnHourOfRandomPlayKeepsEveryInvariant) {
    startState();
    std::mt19937 rng(12345);
    const sf::Keyboard::Key commands[] = {sf::Keyboard::P, sf::Keyboard::R, sf::Keyboard::S,
                                          sf::Keyboard::L, sf::Keyboard::V, sf::Keyboard::A};
    std::ostringstream sink;
    HeldKeys keys;
    int restarts = 0;
    for (int frame = 0; frame < 216000; ++frame) {
        // Keys are held for stretches, as a player would, and commands are rare.
        if (rng() % 20 == 0) {
            const unsigned bits = rng();
            keys = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        }
        const bool command = rng() % 300 == 0;
        const sf::Keyboard::Key key = commands[rng() % 6];
        const int czasBefore = czas;
        simulateFrame(
            [&] {
                if (command) {
                    handleEvent(keyPress(key), sink);
                }
            },
            keys);
        if (czas == 0 && czasBefore > 1 && !command) {
            ++restarts;
        }
        // An unpaused frame ends with the cap applied; a paused one keeps what it had, which
        // never exceeds the larger cap.
        const float limit = pause ? 6.0f : static_cast<float>(v);
        for (float vel : {vx, vy}) {
            ASSERT_EQ(vel, std::roundf(vel * 10) / 10) << "frame " << frame;
            ASSERT_LE(std::fabs(vel), limit) << "frame " << frame;
        }
        // Offsets stay within their range, give or take one frame's velocity (6 at most).
        ASSERT_GE(xt, -676.0f);
        ASSERT_LE(xt, 6.0f);
        ASSERT_GE(yt, -2106.0f);
        ASSERT_LE(yt, 6.0f);
        ASSERT_TRUE(wygrana == 0 || wygrana == 1);
        for (bool k : kolec) {
            ASSERT_FALSE(k);
        }
    }
    // The walk must actually have flown about, not sat still.
    EXPECT_GT(restarts, 10);
}

}  // namespace
}  // namespace driftle
