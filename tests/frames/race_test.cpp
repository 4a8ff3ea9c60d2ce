// Racing a demo: the ghost is the demo's run, traced without touching the live game, and drawn
// where the demo's bubble was in the same frame, placed by the live game's scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "sim/commands.h"
#include "sim/replay.h"
#include "support/frame_driver.h"
#include "window/ghost.h"

namespace driftle {
namespace {

using testing::FrameDriver;

Demo winningFlight() {
    DemoError error;
    Demo demo = testing::shippedDemo("winning-flight", error);
    EXPECT_GT(demo.frames(), 0u) << error.line << ": " << error.reason;
    return demo;
}

// What a live game shows of its state: the D line and the counters.
std::string liveState() {
    std::ostringstream line;
    printCoordinates(line);
    line << vx << ' ' << vy << ' ' << czas << ' ' << bezczynny << ' ' << wygrana << ' ' << v << ' '
         << pause;
    return line.str();
}

TEST(Race, TheGhostRunsTheDemoAsCheckDoesAndLeavesTheLiveGameAsItWas) {
    FrameDriver game;
    const Demo demo = winningFlight();
    const Ghost ghost = traceGhost(demo);
    testing::startUp();
    std::ostringstream silent;
    const CheckResult check = simulateDemo(demo, silent);
    EXPECT_EQ(ghost.path.size(), demo.frames());
    EXPECT_EQ(ghost.result.frames, check.frames);
    EXPECT_EQ(ghost.result.won, check.won);
    EXPECT_EQ(ghost.result.restarts, check.restarts);
    ASSERT_GT(ghost.result.won, 1u);
    // After the first frame the bubble has barely left the start pad; before the goal it is in
    // the level's top right.
    EXPECT_NEAR(ghost.path.front().x, kStartX - kStartXt, 1.0f);
    EXPECT_NEAR(ghost.path.front().y, kStartY - kStartYt, 1.0f);
    EXPECT_GT(ghost.path[ghost.result.won - 2].x, 1200.0f);
    EXPECT_LT(ghost.path[ghost.result.won - 2].y, 600.0f);

    // Traced in the middle of a live game, it changes nothing of it.
    FrameDriver live;
    live.frames(30, testing::kUp);
    live.press(sf::Keyboard::V);
    live.press(sf::Keyboard::S);
    const std::string before = liveState();
    traceGhost(demo);
    EXPECT_EQ(liveState(), before);
}

// In the same frame, the window with the ghost differs from the plain game's just where the
// demo's bubble stood, seen through the live game's scroll, and nowhere else; once the ghost has
// reached the goal it is out of sight, and after the demo's end it is not drawn.
TEST(Race, TheGhostIsDrawnWhereTheDemosBubbleWasInTheSameFrame) {
    FrameDriver game;
    const Demo demo = winningFlight();
    const Ghost ghost = traceGhost(demo);
    const std::uint32_t frame = 240;
    game.frames(static_cast<int>(frame));  // the player rests on the start pad
    const sf::Image plain = game.shot();

    sf::Texture plainTexture;
    ASSERT_TRUE(plainTexture.loadFromImage(plain));
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(kWindowWidth, kWindowHeight));
    sf::CircleShape shape = ghostShape();
    const auto withGhost = [&](std::uint32_t at) {
        target.clear();
        target.draw(sf::Sprite(plainTexture));
        drawGhost(target, shape, ghost, at);
        target.display();
        return target.getTexture().copyToImage();
    };

    const sf::Image raced = withGhost(frame);
    const sf::Vector2f at(ghost.path[frame - 1].x + xt, ghost.path[frame - 1].y + yt);
    ASSERT_TRUE(at.x > 60 && at.x < 540 && at.y > 60 && at.y < 590) << "off-screen: " << at.x;
    int inside = 0;
    int outside = 0;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = 0; px < kWindowWidth; ++px) {
            if (raced.getPixel(px, py) == plain.getPixel(px, py)) {
                continue;
            }
            const float d = std::hypot(px + 0.5f - at.x, py + 0.5f - at.y);
            (d <= kBubbleRadius + 1.5f ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 300) << "the ghost's outline at " << at.x << "," << at.y;
    EXPECT_EQ(outside, 0);

    const sf::Image finished = withGhost(ghost.result.won);
    const sf::Image ended = withGhost(demo.frames() + 1);
    for (unsigned py = 0; py < kWindowHeight; py += 5) {
        for (unsigned px = 0; px < kWindowWidth; px += 5) {
            ASSERT_EQ(finished.getPixel(px, py), plain.getPixel(px, py)) << "after the goal";
            ASSERT_EQ(ended.getPixel(px, py), plain.getPixel(px, py)) << "after the demo";
        }
    }
}

}  // namespace
}  // namespace driftle
