/*
 * Feeds hand-made SFML events to the game's event handler and checks what they do to the
 * process-wide state, to the printed text and to the request to close. The fixture starts each
 * test from startState, and its helper passes events on one at a time, in order. Table tests set
 * the state again for each row, since one row's key would otherwise affect the next. The
 * coordinate line is tested without events, by setting the four values and printing them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/commands.h"
#include "support/fresh_state.h"

namespace driftle {
namespace {

using testing::eventOf;
using testing::keyPress;

class Commands : public ::testing::Test {
protected:
    void SetUp() override { startState(); }

    // Handles the events in order, as the drain does; returns whether any asked to close.
    bool handle(std::initializer_list<sf::Event> events) {
        bool close = false;
        for (const sf::Event& e : events) {
            // The handler stands left of the || so that it runs for every event; the other way
            // round, events after a close request would be skipped.
            close = handleEvent(e, out) || close;
        }
        return close;
    }

    // Collects the output of all handle calls in a test, so a test that checks it row by row has
    // to empty it in between.
    std::ostringstream out;
};

// Which events count as activity, and which close the window.
TEST_F(Commands, EventTypesClearTheIdleCounterOrCloseTheWindow) {
    struct Case {
        const char* name;
        sf::Event event;
        bool clearsIdle;
        bool closes;
    };
    const Case cases[] = {
        {"close button", eventOf(sf::Event::Closed), false, true},
        {"key press", keyPress(sf::Keyboard::Q), true, false},
        {"arrow key press", keyPress(sf::Keyboard::Left), true, false},
        {"mouse button", eventOf(sf::Event::MouseButtonPressed), true, false},
        {"mouse move", eventOf(sf::Event::MouseMoved), true, false},
        {"key release", eventOf(sf::Event::KeyReleased), false, false},
        {"mouse wheel", eventOf(sf::Event::MouseWheelScrolled), false, false},
        {"focus lost", eventOf(sf::Event::LostFocus), false, false},
        {"text entered", eventOf(sf::Event::TextEntered), false, false},
        {"resized", eventOf(sf::Event::Resized), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value other than 0, set again for each row, tells a cleared counter from one left
        // alone.
        bezczynny = 77;
        EXPECT_EQ(handle({c.event}), c.closes);
        EXPECT_EQ(bezczynny, c.clearsIdle ? 0u : 77u);
        EXPECT_FALSE(pause);  // losing focus, in particular, does not pause
    }
}

// Each command key acts on its own part of the state and on nothing else.
TEST_F(Commands, EachKeyRunsAtMostOneCommand) {
    struct Case {
        sf::Keyboard::Key key;
        bool closes, paused, printed;
        int cap;
        float x, sx;  // x after the key, and the snapshot's x
    };
    // From a run in flight (x 300) with a snapshot saved at x 222.
    const Case cases[] = {
        {sf::Keyboard::Escape, true, false, false, 6, 300, 222},
        {sf::Keyboard::P, false, true, false, 6, 300, 222},
        {sf::Keyboard::D, false, false, true, 6, 300, 222},
        {sf::Keyboard::R, false, false, false, 6, 150, 222},
        {sf::Keyboard::S, false, false, false, 6, 300, 300},
        {sf::Keyboard::L, false, false, false, 6, 222, 222},
        {sf::Keyboard::V, false, false, false, 1, 300, 222},
        {sf::Keyboard::Q, false, false, false, 6, 300, 222},
        {sf::Keyboard::Num1, false, false, false, 6, 300, 222},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        startState();
        out.str("");
        // Three different positions tell the commands apart: 150 is the start, 222 the snapshot
        // and 300 the run in flight. R must bring x to 150, L must bring it to 222, and S must
        // bring sx to 300.
        x = 222;
        saveSnapshot();
        x = 300;
        bezczynny = 50;
        EXPECT_EQ(handle({keyPress(c.key)}), c.closes);
        EXPECT_EQ(bezczynny, 0u);
        EXPECT_EQ(pause, c.paused);
        EXPECT_EQ(!out.str().empty(), c.printed);
        EXPECT_EQ(v, c.cap);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(sx, c.sx);
    }
}

TEST_F(Commands, EscapeClosesAndClearsTheIdleCounter) {
    bezczynny = 5;
    EXPECT_TRUE(handle({keyPress(sf::Keyboard::Escape)}));
    EXPECT_EQ(bezczynny, 0u);
}

TEST_F(Commands, PTogglesThePause) {
    handle({keyPress(sf::Keyboard::P)});
    EXPECT_TRUE(pause);
    handle({keyPress(sf::Keyboard::P)});
    EXPECT_FALSE(pause);
}

TEST_F(Commands, VSwitchesTheCapBetweenSixAndOneWithoutTouchingVelocity) {
    // A speed of 6 is above the new cap of 1, so a handler that clamped at once would be caught
    // here.
    vx = 6;
    handle({keyPress(sf::Keyboard::V)});
    EXPECT_EQ(v, 1);
    EXPECT_EQ(vx, 6.0f);
    handle({keyPress(sf::Keyboard::V)});
    EXPECT_EQ(v, 6);
}

TEST_F(Commands, RRestartsTheRunButKeepsPauseCapAndSnapshot) {
    x = 300;
    xt = -50;
    czas = 999;
    pause = true;
    v = 1;
    // S comes before R, so the snapshot holds the values from before the restart: x 300 and czas
    // 999, where the run itself goes back to 150 and 0.
    handle({keyPress(sf::Keyboard::S), keyPress(sf::Keyboard::R)});
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(xt, 0.0f);
    EXPECT_EQ(czas, 0);
    EXPECT_TRUE(pause);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(sx, 300.0f);
    EXPECT_EQ(s_czas, 999);
}

TEST_F(Commands, SaveThenLoadBringsBackTheRunButNotPauseOrCap) {
    x = 345.2f;
    y = 99;
    xt = -123.5f;
    yt = -7;
    vx = 4.3f;
    vy = -0.7f;
    czas = 4321;
    handle({keyPress(sf::Keyboard::S)});
    // Moves the run away from the saved values; without this the checks below would pass even if
    // the load did nothing.
    reset();
    pause = true;
    v = 1;
    wygrana = 1;
    handle({keyPress(sf::Keyboard::L)});
    EXPECT_EQ(x, 345.2f);
    EXPECT_EQ(y, 99.0f);
    EXPECT_EQ(xt, -123.5f);
    EXPECT_EQ(yt, -7.0f);
    // Exact comparison of floats holds because saving and loading must bring back the same value,
    // with no arithmetic in between.
    EXPECT_EQ(vx, 4.3f);
    EXPECT_EQ(vy, -0.7f);
    EXPECT_EQ(czas, 4321);
    EXPECT_EQ(wygrana, 0u);  // a load always clears the goal flag
    EXPECT_TRUE(pause);
    EXPECT_EQ(v, 1);
}

TEST_F(Commands, SaveOverwritesTheOneSnapshot) {
    x = 200;
    handle({keyPress(sf::Keyboard::S)});
    x = 250;
    handle({keyPress(sf::Keyboard::S)});
    // Neither saved value, so the 250 below can only come from the load.
    x = 0;
    handle({keyPress(sf::Keyboard::L)});
    EXPECT_EQ(x, 250.0f);
}

TEST_F(Commands, LoadBeforeAnySaveGivesTheAllZeroSnapshot) {
    handle({keyPress(sf::Keyboard::L)});
    EXPECT_EQ(x, 0.0f);
    // A run at its start has y 600 and yt -2100, so zeros here show that the snapshot was loaded
    // and that the key was not ignored.
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(xt, 0.0f);
    EXPECT_EQ(yt, 0.0f);
    EXPECT_EQ(czas, 0);
}

TEST_F(Commands, SeveralEventsActInArrivalOrder) {
    x = 400;
    xt = -300;
    // The two D presses print the state before and after R, which proves the order: x goes from
    // 400 to 150 and xt from -300 to 0. Three P presses leave the pause on, as the first two
    // cancel.
    handle({keyPress(sf::Keyboard::D), keyPress(sf::Keyboard::R), keyPress(sf::Keyboard::D),
            keyPress(sf::Keyboard::P), keyPress(sf::Keyboard::P), keyPress(sf::Keyboard::P)});
    EXPECT_EQ(out.str(), "-300  -2100  400  600\n0  -2100  150  600\n");
    EXPECT_TRUE(pause);
}

TEST_F(Commands, KeysWithoutACommandChangeNothingButTheIdleCounter) {
    bezczynny = 9;
    x = 222;
    handle({keyPress(sf::Keyboard::A), keyPress(sf::Keyboard::Space), keyPress(sf::Keyboard::Up),
            keyPress(sf::Keyboard::Unknown)});
    EXPECT_EQ(bezczynny, 0u);
    EXPECT_EQ(x, 222.0f);
    EXPECT_EQ(v, 6);
    EXPECT_FALSE(pause);
    EXPECT_EQ(out.str(), "");
}

// The coordinate line uses the stream's default float format: six significant digits, no
// trailing zeros, exponent form only for very large or very small magnitudes.
TEST(CoordinateLine, WritesTheFourValuesWithDefaultFloatFormatting) {
    struct Case {
        float xt, yt, x, y;
        const char* line;
    };
    // The rows sit on both sides of the switch to exponent form. 999999 fits in six digits and
    // stays plain, while 1234567 needs seven and is rounded to 1.23457e+06; 0.0001 stays plain,
    // while 0.00001 becomes 1e-05.
    const Case cases[] = {
        {0, -2100, 150, 600, "0  -2100  150  600\n"},
        {-672, -1234.5f, 345.2f, 24.9f, "-672  -1234.5  345.2  24.9\n"},
        {1234567.0f, -1e6f, 0.00001f, -0.000012f, "1.23457e+06  -1e+06  1e-05  -1.2e-05\n"},
        {999999.0f, 0.0001f, 575.1f, -0.5f, "999999  0.0001  575.1  -0.5\n"},
    };
    for (const Case& c : cases) {
        startState();
        xt = c.xt;
        yt = c.yt;
        x = c.x;
        y = c.y;
        std::ostringstream out;
        printCoordinates(out);
        EXPECT_EQ(out.str(), c.line);
    }
}

}  // namespace
}  // namespace driftle
