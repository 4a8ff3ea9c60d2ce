// The fastest route's demo played through the drawn frame, as the game's loop runs it, with its
// key presses handled by the game's drain: an independent replay of what `driftle-demo check`
// reports, which must agree with check's simulation on all four lines and end bit for bit where
// it always has.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/commands.h"
#include "sim/replay.h"
#include "support/frame_driver.h"

namespace driftle {
namespace {

// The four lines of check, computed from a drawn replay: a frame that ends with the clock at 0
// is one in which a spike restarted the run (an arrows-only demo presses no R or L).
TEST(FastestFlight, TheDrawnReplayAgreesWithCheckOnItsFourLines) {
    DemoError error;
    const Demo demo = testing::shippedDemo("fastest", error);
    ASSERT_GT(demo.frames(), 0u) << error.line << ": " << error.reason;
    testing::FrameDriver game;
    std::uint32_t frames = 0;
    std::uint32_t restarts = 0;
    std::uint32_t won = 0;
    for (const DemoRun& run : demo.runs()) {
        for (std::uint32_t n = 0; n < run.count; ++n) {
            game.frame(run.frame);
            ++frames;
            restarts += czas == 0 ? 1 : 0;
            if (wygrana != 0 && won == 0) {
                won = frames;
            }
        }
    }
    std::ostringstream replayed;
    replayed << "frames " << frames << "\nrestarts " << restarts << "\nwon " << won << "\nfinal ";
    printCoordinates(replayed);
    // The exact end of the run: the same floats on every compiler and every run.
    EXPECT_EQ(xt, -0x1.4f4p+9f);     // -670.5
    EXPECT_EQ(yt, -0x1.ab3376p+4f);  // -26.7001
    EXPECT_EQ(vx, 0x1.8p+2f);        // 6
    EXPECT_EQ(vy, -0x1.e66666p+0f);  // -1.9
    EXPECT_EQ(game.output(), "");

    startState();
    std::ostringstream dLines;
    const CheckResult checked = simulateDemo(demo, dLines);
    std::ostringstream check;
    printCheck(check, checked);
    EXPECT_EQ(replayed.str(), check.str());
    EXPECT_EQ(replayed.str(),
              "frames 717\nrestarts 0\nwon 717\nfinal -670.5  -26.7001  1180  300\n");
}

}  // namespace
}  // namespace driftle
