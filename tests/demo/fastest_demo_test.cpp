// The fastest route's demo (demos/fastest.demo, docs/fastest-run.md): check finds it won without
// a restart in its last frame, within 900 frames and no sooner than the lower bound counting the
// spikes allows. (That
// it presses its arrows as a keyboard does is held with every shipped demo, in demo_test.cpp.)
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/commands.h"
#include "sim/replay.h"
#include "spike_bound.h"
#include "support/fresh_state.h"

namespace driftle {
namespace {

TEST(FastestDemo, CheckFindsItWonWithoutARestartInItsLastFrame) {
    startState();
    const int bound = bound::spikeBound().frames;
    ASSERT_GT(bound, 0);
    startState();
    std::ostringstream dLines;
    DemoError error;
    const CheckResult result = simulateDemo(testing::shippedDemo("fastest", error), dLines);
    std::ostringstream report;
    printCheck(report, result);
    EXPECT_EQ(report.str(), "frames 717\nrestarts 0\nwon 717\nfinal -670.5  -26.7001  1180  300\n");
    EXPECT_EQ(dLines.str(), "");
    EXPECT_LE(result.frames, 900u);
    EXPECT_GE(static_cast<int>(result.won), bound);
}

}  // namespace
}  // namespace driftle
