// The fastest route's demo (demos/fastest.demo, docs/fastest-run.md): arrows only, pressed as a
// keyboard presses them; check finds it won without a restart in its last frame, within 900
// frames and no sooner than the lower bound allows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "commands.h"
#include "demo.h"
#include "lower_bound.h"
#include "support.h"

namespace driftle {
namespace {

const std::string kFastestDemo = std::string(DRIFTLE_DEMOS_DIR) + "/fastest.demo";

Demo readFastest() {
    std::ifstream in(kFastestDemo, std::ios::binary);
    Demo demo;
    DemoError error;
    EXPECT_TRUE(readDemo(in, demo, error))
        << kFastestDemo << ":" << error.line << ": " << error.reason;
    return demo;
}

TEST(FastestDemo, CheckFindsItWonWithoutARestartInItsLastFrame) {
    testing::restoreStartingValues();
    const int bound = bound::lowerBound();
    testing::startUp();
    std::ostringstream dLines;
    const CheckResult result = simulateDemo(readFastest(), dLines);
    std::ostringstream report;
    printCheck(report, result);
    EXPECT_EQ(report.str(),
              "frames 719\nrestarts 0\nwon 719\nfinal -673.5  2.00004  1180  300\n");
    EXPECT_EQ(dLines.str(), "");
    EXPECT_LE(result.frames, 900u);
    EXPECT_GE(static_cast<int>(result.won), bound);
}

TEST(FastestDemo, PressesOnlyArrowsEachInTheFrameItGoesDown) {
    const Demo demo = readFastest();
    ASSERT_GT(demo.frames(), 0u);
    DemoFrame before;
    for (const DemoRun& run : demo.runs()) {
        const DemoFrame& frame = run.frame;
        // An arrow that goes down, in the order Left, Right, Up, Down; a frame repeated by a count
        // is held, so it presses nothing.
        std::vector<DemoEvent> presses;
        const bool down[] = {frame.left && !before.left, frame.right && !before.right,
                             frame.up && !before.up, frame.down && !before.down};
        for (int arrow = 0; arrow < 4; ++arrow) {
            if (down[arrow]) {
                presses.push_back({DemoEvent::KeyPress, static_cast<std::int8_t>(71 + arrow)});
            }
        }
        EXPECT_EQ(frame.events, presses);
        EXPECT_TRUE(run.count == 1 || presses.empty());
        before = frame;
    }
}

}  // namespace
}  // namespace driftle
