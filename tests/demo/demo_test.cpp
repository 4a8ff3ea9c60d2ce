// Demos and the game: the shipped winning flight is the tests' flight, check counts what it
// says, and the recording seam keeps exactly the events the game acts on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/commands.h"
#include "sim/replay.h"
#include "support/files.h"
#include "support/fresh_state.h"

namespace driftle {
namespace {

const std::string kWinningDemo = std::string(DRIFTLE_DEMOS_DIR) + "/winning-flight.demo";

Demo parse(const std::string& text) {
    std::istringstream in(text);
    Demo demo;
    DemoError error;
    EXPECT_TRUE(readDemo(in, demo, error)) << error.line << ": " << error.reason;
    return demo;
}

using testing::fileBytes;

// The arrows in the order a frame's presses list them, with their key codes.
struct Arrow {
    bool HeldKeys::*held;
    sf::Keyboard::Key code;
};
constexpr Arrow kArrows[] = {{&HeldKeys::left, sf::Keyboard::Left},
                             {&HeldKeys::right, sf::Keyboard::Right},
                             {&HeldKeys::up, sf::Keyboard::Up},
                             {&HeldKeys::down, sf::Keyboard::Down}};

// The shipped demos are played as a keyboard plays them: an arrow that goes down in a frame (the
// first frame included) brings its key press in that frame, and there are no other events (the
// fastest and the guided runs are arrows only), so that the idle marker shows only where a flight
// really rests.
TEST(ShippedDemos, PressEachArrowInTheFrameItGoesDown) {
    for (const char* name : {"winning-flight", "fastest", "guided"}) {
        SCOPED_TRACE(name);
        DemoError error;
        const std::vector<DemoFrame> frames = testing::framesOf(testing::shippedDemo(name, error));
        ASSERT_GT(frames.size(), 0u) << error.line << ": " << error.reason;
        HeldKeys before;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            std::vector<InputEvent> expected;
            for (const Arrow& a : kArrows) {
                if (frames[f].held.*a.held && !(before.*a.held)) {
                    expected.push_back({InputEvent::KeyPress, static_cast<std::int8_t>(a.code)});
                }
            }
            EXPECT_EQ(frames[f].events, expected) << "the events of frame " << f + 1;
            before = frames[f].held;
        }
    }
}

TEST(WinningFlightDemo, CheckFindsTheWholeFlightWonWithoutARestart) {
    startState();
    const Demo demo = parse(fileBytes(kWinningDemo));
    std::ostringstream dLines;
    const CheckResult result = simulateDemo(demo, dLines);
    EXPECT_EQ(result.frames, demo.frames());
    EXPECT_EQ(result.restarts, 0u);
    EXPECT_EQ(result.won, result.frames);
    EXPECT_EQ(wygrana, 1u);
    EXPECT_EQ(x, kWonX);
    EXPECT_EQ(y, kWonY);
    EXPECT_EQ(dLines.str(), "");

    std::ostringstream report;
    printCheck(report, result);
    std::ostringstream final;
    printCoordinates(final);
    EXPECT_EQ(report.str(), "frames 1739\nrestarts 0\nwon 1739\nfinal " + final.str());
}

// With no R, L or S pressed, a frame that ends with the clock at 0 is one in which a spike
// restarted the run: the clock counts before the spikes are tested.
std::uint32_t framesEndingAtTheStart(const Demo& demo) {
    std::uint32_t n = 0;
    std::ostringstream out;
    for (const DemoRun& run : demo.runs()) {
        for (std::uint32_t i = 0; i < run.count; ++i) {
            simulateFrame([&] { handleRecorded(run.frame, out); }, run.frame.held);
            n += czas == 0 ? 1 : 0;
        }
    }
    return n;
}

TEST(Check, CountsTheFramesInWhichASpikeRestartedTheRun) {
    // Straight up from the start, into the spikes above it, again and again.
    const Demo climb = parse("driftle-demo 1\nU *600\nRU *300\nend 900\n");
    startState();
    const std::uint32_t expected = framesEndingAtTheStart(climb);
    ASSERT_GT(expected, 1u);
    startState();
    const CheckResult result = simulateDemo(climb, std::cout);
    EXPECT_EQ(result.restarts, expected);
    EXPECT_EQ(result.won, 0u);
    EXPECT_EQ(result.frames, 900u);
}

TEST(Check, DoesNotCountRestartsByR) {
    // R in every frame puts the clock back to 0, yet no spike is ever near enough.
    const Demo presses = parse("driftle-demo 1\n- k17 *100\nend 100\n");
    startState();
    const CheckResult result = simulateDemo(presses, std::cout);
    EXPECT_EQ(czas, 0);
    EXPECT_EQ(result.restarts, 0u);
    std::ostringstream report;
    printCheck(report, result);
    EXPECT_EQ(report.str(), "frames 100\nrestarts 0\nwon -\nfinal 0  -2100  150  600\n");
}

TEST(Check, RecordedEventsRunTheirCommandsInOrder) {
    // D, then P (pause), then two frames of Up that change nothing while paused, then D, then
    // S, R, L and D: the three lines show where the bubble was.
    const Demo demo =
        parse("driftle-demo 1\nU *30\n- k3 k15 m\nU *2\n- k3 b k18 k17 k11 k3\n- k36\nend 35\n");
    startState();
    std::ostringstream out;
    const CheckResult result = simulateDemo(demo, out);
    EXPECT_TRUE(pause);
    EXPECT_EQ(result.frames, 35u);
    std::istringstream lines(out.str());
    std::string first;
    std::string second;
    std::string third;
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, third);
    EXPECT_NE(first, "0  -2100  150  600");
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, first);
    EXPECT_FALSE(std::getline(lines, first));
}

TEST(RecordingSeam, KeepsTheEventKindsTheGameActsOnAndNothingElse) {
    struct Case {
        sf::Event::EventType type;
        bool kept;
        InputEvent::Kind kind;
    };
    const Case cases[] = {
        {sf::Event::KeyPressed, true, InputEvent::KeyPress},
        {sf::Event::MouseMoved, true, InputEvent::MouseMove},
        {sf::Event::MouseButtonPressed, true, InputEvent::MouseButton},
        {sf::Event::Closed, true, InputEvent::Close},
        {sf::Event::KeyReleased, false, InputEvent::KeyPress},
        {sf::Event::MouseButtonReleased, false, InputEvent::KeyPress},
        {sf::Event::MouseWheelScrolled, false, InputEvent::KeyPress},
        {sf::Event::TextEntered, false, InputEvent::KeyPress},
        {sf::Event::LostFocus, false, InputEvent::KeyPress},
        {sf::Event::Resized, false, InputEvent::KeyPress},
        {sf::Event::MouseLeft, false, InputEvent::KeyPress},
    };
    for (const Case& c : cases) {
        InputEvent event;
        EXPECT_EQ(inputOf(testing::eventOf(c.type), event), c.kept) << c.type;
        if (c.kept) {
            EXPECT_EQ(event.kind, c.kind) << c.type;
        }
    }
    for (const sf::Keyboard::Key code : {sf::Keyboard::Unknown, sf::Keyboard::A, sf::Keyboard::D,
                                         sf::Keyboard::Escape, sf::Keyboard::Pause}) {
        InputEvent event;
        ASSERT_TRUE(inputOf(testing::keyPress(code), event));
        EXPECT_EQ(event.key, code);
    }
}

// What a recorded frame keeps of the events a frame's drain saw: every key press and close, each
// run of equal mouse moves or clicks once (each does no more than the first), and nothing else
// (a close ends the drain, so it comes last).
TEST(RecordingSeam, AFrameKeepsEveryPressAndEachRunOfMouseEventsOnce) {
    using testing::eventOf;
    using testing::keyPress;
    const sf::Event seen[] = {
        keyPress(sf::Keyboard::A),
        eventOf(sf::Event::MouseMoved),
        eventOf(sf::Event::MouseMoved),
        eventOf(sf::Event::KeyReleased),
        eventOf(sf::Event::MouseMoved),
        eventOf(sf::Event::MouseButtonPressed),
        eventOf(sf::Event::MouseButtonPressed),
        eventOf(sf::Event::MouseMoved),
        keyPress(sf::Keyboard::A),
        keyPress(sf::Keyboard::A),
        eventOf(sf::Event::MouseWheelScrolled),
        eventOf(sf::Event::Closed),
    };
    DemoFrame frame;
    for (const sf::Event& windowEvent : seen) {
        // As the drain shows them: the events the game acts on, in its terms.
        InputEvent event;
        if (inputOf(windowEvent, event)) {
            recordInput(event, frame);
        }
    }
    const std::int8_t a = sf::Keyboard::A;
    const std::vector<InputEvent> kept = {
        {InputEvent::KeyPress, a},  {InputEvent::MouseMove, 0}, {InputEvent::MouseButton, 0},
        {InputEvent::MouseMove, 0}, {InputEvent::KeyPress, a},  {InputEvent::KeyPress, a},
        {InputEvent::Close, 0},
    };
    EXPECT_EQ(frame.events, kept);
}

}  // namespace
}  // namespace driftle
