// The level can be won with the real rules: a recorded flight, played frame by frame from a fresh
// start, reaches the goal without touching a spike.
#include <gtest/gtest.h>

#include <vector>

#include "frame_driver.h"
#include "winning_flight.h"

namespace driftle {
namespace {

TEST(Flight, TheRecordedFlightWinsTheLevelWithoutTouchingASpike) {
    const std::vector<HeldKeys> flight = testing::parseFlight(testing::kWinningFlight);
    ASSERT_GT(flight.size(), 1000u);
    testing::FrameDriver game;
    for (std::size_t f = 0; f < flight.size(); ++f) {
        ASSERT_EQ(wygrana, 0u) << "won early, at frame " << f;
        game.frame(flight[f]);
        // A touch would put the clock back to 0; the goal stops it.
        ASSERT_EQ(czas, static_cast<int>(f + 1)) << "touched a spike in frame " << f + 1;
    }
    EXPECT_EQ(wygrana, 1u);
    EXPECT_EQ(x, 1180.0f);
    EXPECT_EQ(y, 300.0f);
    EXPECT_LT(xt, -670.0f);
    EXPECT_GT(yt, -38.0f);
    // The clock then stands still.
    game.frames(120, testing::kUp);
    EXPECT_EQ(czas, static_cast<int>(flight.size()));
}

}  // namespace
}  // namespace driftle
