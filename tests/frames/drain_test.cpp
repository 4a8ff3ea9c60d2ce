// The game's own event drain on a real window: events are put in the window's queue by the X
// server (sent as a window manager or a keyboard would send them), then drained as the game's loop
// drains them.
#include <gtest/gtest.h>

#include <sstream>

#include "support/frame_driver.h"
#include "x_events.h"

namespace driftle {
namespace {

class Drain : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.isOpen());
        ASSERT_TRUE(sender.connected());
        sf::Event event;
        while (window.pollEvent(event)) {  // what the window's own opening queued
        }
    }

    testing::FrameDriver game;
    sf::Window window{sf::VideoMode(200, 200), "drain", sf::Style::Close};
    testing::XEventSender sender{window.getSystemHandle()};
};

// Every pending event is handled, in the order of arrival, in one drain; modifiers held with a key
// do not change its command.
TEST_F(Drain, HandlesEveryPendingEventInOrder) {
    x = 300;
    sender.key("d");
    sender.key("r");
    sender.key("d", true, false);
    sender.key("p", false, true);
    sender.deliver();
    std::ostringstream out;
    sf::Event windowEvent;
    drainEvents(window, windowEvent, out);
    EXPECT_EQ(out.str(), "0  -2100  300  600\n0  -2100  150  600\n");
    EXPECT_TRUE(pause);
    EXPECT_TRUE(window.isOpen());
    drainEvents(window, windowEvent, out);  // the queue is empty now
    EXPECT_EQ(out.str(), "0  -2100  300  600\n0  -2100  150  600\n");
}

// The close request closes the window in the middle of the drain; the drain ends without an error,
// and the rest of the frame still runs (held Right moves the bubble).
TEST_F(Drain, AClosedWindowEndsTheDrainAndTheFrameRunsOn) {
    sender.key("d");
    sender.close();
    sender.deliver();
    game.frameDrainingWindow(window, testing::kRight);
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(game.output(), "0  -2100  150  600\n");
    EXPECT_EQ(x, 150.1f);
}

TEST_F(Drain, EscapeClosesTheWindow) {
    sender.key("Escape");
    sender.deliver();
    sf::Event windowEvent;
    std::ostringstream out;
    drainEvents(window, windowEvent, out);
    EXPECT_FALSE(window.isOpen());
}

}  // namespace
}  // namespace driftle
