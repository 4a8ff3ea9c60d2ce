// The level can be won with the real rules: a recorded flight, played frame by frame from a fresh
// start, reaches the goal without touching a spike, and ends bit for bit where it always has.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/frame_driver.h"

namespace driftle {
namespace {

// FNV-1a over the bits of the moving state after every frame: any change in the arithmetic of any
// frame changes it.
class StateDigest {
public:
    void add() {
        for (const float f : {x, y, vx, vy, xt, yt}) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            mix(bits);
        }
        mix(static_cast<std::uint32_t>(czas));
        mix(wygrana);
    }
    std::uint64_t value() const { return hash_; }

private:
    void mix(std::uint32_t word) {
        for (int b = 0; b < 4; ++b) {
            hash_ ^= (word >> (8 * b)) & 0xffU;
            hash_ *= 0x100000001b3ULL;
        }
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

TEST(Flight, TheRecordedFlightWinsTheLevelWithoutTouchingASpike) {
    DemoError error;
    const std::vector<DemoFrame> flight =
        testing::framesOf(testing::shippedDemo("winning-flight", error));
    ASSERT_EQ(flight.size(), 1739u) << error.line << ": " << error.reason;
    testing::FrameDriver game;
    StateDigest digest;
    for (std::size_t f = 0; f < flight.size(); ++f) {
        ASSERT_EQ(wygrana, 0u) << "won early, at frame " << f;
        game.frame(flight[f]);
        digest.add();
        // A touch would put the clock back to 0; the goal stops it.
        ASSERT_EQ(czas, static_cast<int>(f + 1)) << "touched a spike in frame " << f + 1;
    }
    EXPECT_EQ(wygrana, 1u);
    EXPECT_EQ(x, 1180.0f);
    EXPECT_EQ(y, 300.0f);
    // The exact end of the flight: the same floats on every compiler and every run.
    EXPECT_EQ(xt, -0x1.4f4cc2p+9f);  // -670.5997
    EXPECT_EQ(yt, 0x1.97da38p-4f);   // 0.09957
    EXPECT_EQ(vx, 0x1.0cccccp+1f);   // 2.1
    EXPECT_EQ(vy, -0x1.99999ap+0f);  // -1.6
    EXPECT_EQ(digest.value(), 0xd0553188f770fb48ULL);
    // The clock then stands still.
    game.frames(120, testing::kUp);
    EXPECT_EQ(czas, 1739);
}

}  // namespace
}  // namespace driftle
