// The room the shipped flights leave, measured as the game measures a touch: the bubble's centre
// against every spike's centre (the unseen line included), less the touch distance, in every
// frame until the win. The guided flight (demos/guided.demo) flies the widest lane
// (tools/widest_lane.cpp) and keeps 12 pixels from every kill zone everywhere but in that lane's
// one squeeze, by spikes 68 and 75, which leaves 4.0 pixels at best: there it keeps nearly all of
// that. No lane from the start keeps 12 pixels all the way to the top. The other flights' least
// room is measured and printed beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "lane.h"
#include "sim/commands.h"
#include "sim/replay.h"
#include "support/fresh_state.h"

namespace driftle {
namespace {

struct Room {
    float least = 1e9f;         // in every frame
    float leastOutside = 1e9f;  // outside the squeeze
    int frames = 0;
    bool won = false;
    std::string where;  // the frame of the least room outside the squeeze
};

// Plays a shipped demo without a window and measures its room, frame by frame, until the win.
Room roomOf(const std::string& name) {
    startState();
    DemoError error;
    const Demo demo = testing::shippedDemo(name, error);
    EXPECT_GT(demo.frames(), 0u) << name << ":" << error.line << ": " << error.reason;
    // The squeeze: within 40 pixels of the middle of the gap between spikes 68 and 75.
    const float gapX = (cx[68] + cx[75]) / 2.0f;
    const float gapY = (cy[68] + cy[75]) / 2.0f;
    Room r;
    std::ostringstream out;
    for (const DemoRun& run : demo.runs()) {
        for (std::uint32_t k = 0; k < run.count && !r.won; ++k) {
            ++r.frames;
            const bool restarted =
                simulateFrame([&] { handleRecorded(run.frame, out); }, run.frame.held);
            EXPECT_FALSE(restarted) << name << ": a spike restarted the run in frame " << r.frames;
            if (wygrana != 0) {
                r.won = true;
                break;
            }
            const float room = lane::roomNow();
            r.least = std::min(r.least, room);
            if (std::hypot(x - xt - gapX, y - yt - gapY) > 40 && room < r.leastOutside) {
                r.leastOutside = room;
                r.where = "frame " + std::to_string(r.frames) + " at world " +
                          std::to_string(x - xt) + "," + std::to_string(y - yt);
            }
        }
    }
    return r;
}

TEST(ShippedDemos, KeepTheirRoomFromEveryKillZone) {
    const struct {
        const char* name;
        float leastOutside;  // the least room required outside the squeeze
        float least;         // and in it
    } cases[] = {
        {"guided", 12.0f, 3.9f},
        {"winning-flight", 0.0f, 0.0f},
        {"fastest", 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const Room r = roomOf(c.name);
        std::cout << c.name << ": " << r.frames << " frames, " << (r.won ? "won" : "not won")
                  << ", least room " << r.least << " px; outside the squeeze " << r.leastOutside
                  << " px (" << r.where << ")\n";
        EXPECT_TRUE(r.won) << c.name;
        EXPECT_GE(r.least, c.least) << c.name;
        EXPECT_GE(r.leastOutside, c.leastOutside) << c.name << ", " << r.where;
    }
}

// Why the guided flight comes closer than 12 pixels once: a walk over the world's whole pixels
// from the start, through points with at least 11 pixels of room, never reaches the level's top
// band (above y 238), where the view must scroll for the goal to count; with 3.5 pixels it does.
// (Any path of the bubble's centre that keeps 12 pixels stays within a pixel of whole points that
// keep 11, each next to the one before: so no such path reaches the top band either.)
TEST(ShippedDemos, NoLaneFromTheStartKeepsTwelvePixelsToTheTop) {
    startState();
    const int minX = static_cast<int>(kLeftBound);
    const int maxX = static_cast<int>(kRightBound - kLowestXt);
    const int minY = static_cast<int>(kTopBound);
    const int maxY = static_cast<int>(kBottomBound - kLowestYt);
    const int cols = maxX - minX + 1;
    const int rows = maxY - minY + 1;
    const auto roomAt = [](int wx, int wy) {
        float least = 1e9f;
        for (int i = 1; i <= kSpikeCount; ++i) {
            least = std::min(
                least, std::hypot(static_cast<float>(wx - cx[i]), static_cast<float>(wy - cy[i])));
        }
        return least - kHitDistance;
    };
    const auto reachesTheTop = [&](float room, int& lowestTop) {
        std::vector<char> seen(static_cast<std::size_t>(cols) * rows, 0);
        std::vector<int> open{(static_cast<int>(kStartY - kStartYt) - minY) * cols +
                              static_cast<int>(kStartX - kStartXt) - minX};
        seen[open.back()] = 1;
        lowestTop = maxY;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            lowestTop = std::min(lowestTop, at / cols + minY);
            for (int d = 0; d < 4; ++d) {
                const int wx = at % cols + minX + (d == 0) - (d == 1);
                const int wy = at / cols + minY + (d == 2) - (d == 3);
                const int to = (wy - minY) * cols + wx - minX;
                if (wx >= minX && wx <= maxX && wy >= minY && wy <= maxY && !seen[to] &&
                    roomAt(wx, wy) >= room) {
                    seen[to] = 1;
                    open.push_back(to);
                }
            }
        }
        return lowestTop < static_cast<int>(kScrollTop - kGoalYt);
    };
    int top = 0;
    EXPECT_FALSE(reachesTheTop(11.0f, top)) << "reached y " << top;
    std::cout << "with 11 px of room from the start: up to y " << top;
    EXPECT_TRUE(reachesTheTop(3.5f, top)) << "reached y " << top;
    std::cout << "; with 3.5 px: up to y " << top << "\n";
}

}  // namespace
}  // namespace driftle
