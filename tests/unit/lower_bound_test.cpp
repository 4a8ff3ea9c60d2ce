// The lower bound of the frames to win (tools/lower_bound.h, docs/fastest-run.md): its two runs
// and their premises, that it is reached when the spikes are gone, and that no run of the class it
// covers wins sooner, whatever it presses.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "lower_bound.h"
#include "sim/commands.h"
#include "support/fresh_state.h"

namespace driftle {
namespace {

TEST(LowerBound, RestsOnTheRunUpAndTheRunRightWithEveryPremiseHolding) {
    testing::startWithoutSpikes();
    const bound::AxisBound vertical = bound::verticalBound();
    const bound::AxisBound horizontal = bound::horizontalBound();
    EXPECT_EQ(vertical.broken, "");
    EXPECT_EQ(horizontal.broken, "");
    EXPECT_EQ(bound::checkSteeringGrid(), "");
    // 400 pixels up the window, then 2062 of scrolling at 6 a frame: the vertical axis decides.
    EXPECT_EQ(vertical.frames, 439);
    EXPECT_EQ(horizontal.frames, 210);
    EXPECT_EQ(bound::lowerBound(), 439);
}

TEST(LowerBound, IsWhatRightAndUpWinInWhenNoSpikeIsInTheWay) {
    testing::startWithoutSpikes();
    EXPECT_EQ(bound::spikeFreeWin(), bound::lowerBound());
}

// One frame of the game with the spikes gone (no spike slots): the events as the drain handles
// them, then the held arrows.
bool frameWithout(const std::vector<sf::Keyboard::Key>& presses, const HeldKeys& keys) {
    std::ostringstream out;
    simulateFrame(
        [&] {
            for (const sf::Keyboard::Key key : presses) {
                handleEvent(testing::keyPress(key), out);
            }
        },
        keys);
    return wygrana != 0;
}

// Runs that press anything but an L before the first S, in a level without spikes (so nothing
// but the rules stands in their way): mostly Right and Up, which is how any of them can win, with
// every other arrow, restarts, pauses, the cap of 1, saves and loads and the coordinate line
// sprinkled in. None may win before the bound; some must win, or the test proves nothing.
TEST(LowerBound, NoRunThatItCoversWinsSooner) {
    const int limit = bound::lowerBound();
    ASSERT_GT(limit, 0);
    std::mt19937 random(20261215);
    const sf::Keyboard::Key commands[] = {sf::Keyboard::R, sf::Keyboard::P, sf::Keyboard::V,
                                          sf::Keyboard::S, sf::Keyboard::L, sf::Keyboard::D,
                                          sf::Keyboard::Up};
    int wins = 0;
    int earliest = 0;
    for (int run = 0; run < 300; ++run) {
        testing::startWithoutSpikes();
        const double straying = (run % 10) / 40.0;
        const double pressing = (run % 7) / 300.0;
        bool saved = false;
        for (int frame = 1; frame <= limit + 200; ++frame) {
            HeldKeys keys{false, true, true, false};
            if (std::uniform_real_distribution<>(0, 1)(random) < straying) {
                const int bits = std::uniform_int_distribution<>(0, 15)(random);
                keys = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
            }
            std::vector<sf::Keyboard::Key> presses;
            if (std::uniform_real_distribution<>(0, 1)(random) < pressing) {
                const sf::Keyboard::Key key =
                    commands[std::uniform_int_distribution<>(0, 6)(random)];
                if (key != sf::Keyboard::L || saved) {
                    presses.push_back(key);
                }
                saved = saved || key == sf::Keyboard::S;
            }
            if (frameWithout(presses, keys)) {
                ASSERT_GE(frame, limit) << "run " << run << " won sooner than the bound";
                earliest = wins == 0 ? frame : std::min(earliest, frame);
                ++wins;
                break;
            }
        }
    }
    EXPECT_GT(wins, 100);
    EXPECT_EQ(earliest, limit);
}

// Why the bound leaves out an L before the first S: the snapshot then holds all zeros, the top
// left of the level, and loading it wins as soon as the horizontal conditions allow.
TEST(LowerBound, ALoadOfTheUnsavedSnapshotLeapsToTheTop) {
    testing::startWithoutSpikes();
    const int horizontal = bound::horizontalBound().frames;
    const int limit = bound::lowerBound();
    testing::startWithoutSpikes();
    int won = 0;
    for (int frame = 1; frame <= limit && won == 0; ++frame) {
        const std::vector<sf::Keyboard::Key> presses =
            frame == 1 ? std::vector<sf::Keyboard::Key>{sf::Keyboard::L}
                       : std::vector<sf::Keyboard::Key>{};
        if (frameWithout(presses, testing::kRight)) {
            won = frame;
        }
    }
    EXPECT_GT(won, 0);
    EXPECT_LT(won, limit);
    EXPECT_GE(won, horizontal);
}

}  // namespace
}  // namespace driftle
