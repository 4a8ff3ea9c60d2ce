// Demos and the game: the shipped winning flight is the tests' flight, check counts what it
// says, and the recording seam keeps exactly the events the game acts on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "demo.h"
#include "support.h"
#include "winning_flight.h"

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

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The arrows in the order a frame's presses list them, with their key codes.
struct Arrow {
    bool HeldKeys::*held;
    sf::Keyboard::Key code;
};
constexpr Arrow kArrows[] = {{&HeldKeys::left, sf::Keyboard::Left},
                             {&HeldKeys::right, sf::Keyboard::Right},
                             {&HeldKeys::up, sf::Keyboard::Up},
                             {&HeldKeys::down, sf::Keyboard::Down}};

// The tests' flight as a keyboard plays it: each frame holds the schedule's arrows, and an arrow
// that goes down in a frame (the first frame included) brings its key press with it.
Demo flightDemo() {
    Demo demo;
    HeldKeys before;
    for (const HeldKeys& keys : testing::parseFlight(testing::kWinningFlight)) {
        DemoFrame frame;
        setHeldKeys(frame, keys);
        for (const Arrow& a : kArrows) {
            if (keys.*a.held && !(before.*a.held)) {
                frame.events.push_back({DemoEvent::KeyPress, static_cast<std::int8_t>(a.code)});
            }
        }
        EXPECT_EQ(demo.append(frame), Demo::Append::Ok);
        before = keys;
    }
    return demo;
}

// The demo's frames one by one.
std::vector<DemoFrame> unfold(const Demo& demo) {
    std::vector<DemoFrame> frames;
    for (const DemoRun& run : demo.runs()) {
        frames.insert(frames.end(), run.count, run.frame);
    }
    return frames;
}

TEST(WinningFlightDemo, HoldsTheTestsFlightAndPressesEachArrowAsItGoesDown) {
    // DRIFTLE_WRITE_DEMOS=1 writes the file anew from the schedule.
    if (std::getenv("DRIFTLE_WRITE_DEMOS") != nullptr) {
        std::ofstream out(kWinningDemo, std::ios::binary);
        writeDemo(out, flightDemo());
    }
    const std::vector<DemoFrame> frames = unfold(parse(fileText(kWinningDemo)));
    const std::vector<HeldKeys> flight = testing::parseFlight(testing::kWinningFlight);
    ASSERT_EQ(frames.size(), flight.size());
    HeldKeys before;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const HeldKeys held = heldKeysOf(frames[f]);
        for (const Arrow& a : kArrows) {
            EXPECT_EQ(held.*a.held, flight[f].*a.held) << "frame " << f + 1 << ", key " << a.code;
        }
        // Exactly the presses of the arrows that went down in this frame, in the arrows' order.
        std::vector<DemoEvent> expected;
        for (const Arrow& a : kArrows) {
            if (held.*a.held && !(before.*a.held)) {
                expected.push_back({DemoEvent::KeyPress, static_cast<std::int8_t>(a.code)});
            }
        }
        EXPECT_EQ(frames[f].events, expected) << "the events of frame " << f + 1;
        before = held;
    }
}

TEST(WinningFlightDemo, CheckFindsTheWholeFlightWonWithoutARestart) {
    testing::startUp();
    const Demo demo = parse(fileText(kWinningDemo));
    std::ostringstream dLines;
    const CheckResult result = simulateDemo(demo, dLines);
    EXPECT_EQ(result.frames, testing::parseFlight(testing::kWinningFlight).size());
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
            simulateFrame([&] { handleRecorded(run.frame, out); }, heldKeysOf(run.frame));
            n += czas == 0 ? 1 : 0;
        }
    }
    return n;
}

TEST(Check, CountsTheFramesInWhichASpikeRestartedTheRun) {
    // Straight up from the start, into the spikes above it, again and again.
    const Demo climb = parse("driftle-demo 1\nU *600\nRU *300\nend 900\n");
    testing::startUp();
    const std::uint32_t expected = framesEndingAtTheStart(climb);
    ASSERT_GT(expected, 1u);
    testing::startUp();
    const CheckResult result = simulateDemo(climb, std::cout);
    EXPECT_EQ(result.restarts, expected);
    EXPECT_EQ(result.won, 0u);
    EXPECT_EQ(result.frames, 900u);
}

TEST(Check, DoesNotCountRestartsByR) {
    // R in every frame puts the clock back to 0, yet no spike is ever near enough.
    const Demo presses = parse("driftle-demo 1\n- k17 *100\nend 100\n");
    testing::startUp();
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
    testing::startUp();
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
        DemoEvent::Kind kind;
    };
    const Case cases[] = {
        {sf::Event::KeyPressed, true, DemoEvent::KeyPress},
        {sf::Event::MouseMoved, true, DemoEvent::MouseMove},
        {sf::Event::MouseButtonPressed, true, DemoEvent::MouseButton},
        {sf::Event::Closed, true, DemoEvent::Close},
        {sf::Event::KeyReleased, false, DemoEvent::KeyPress},
        {sf::Event::MouseButtonReleased, false, DemoEvent::KeyPress},
        {sf::Event::MouseWheelScrolled, false, DemoEvent::KeyPress},
        {sf::Event::TextEntered, false, DemoEvent::KeyPress},
        {sf::Event::LostFocus, false, DemoEvent::KeyPress},
        {sf::Event::Resized, false, DemoEvent::KeyPress},
        {sf::Event::MouseLeft, false, DemoEvent::KeyPress},
    };
    for (const Case& c : cases) {
        DemoEvent event;
        EXPECT_EQ(demoEventOf(testing::eventOf(c.type), event), c.kept) << c.type;
        if (c.kept) {
            EXPECT_EQ(event.kind, c.kind) << c.type;
            EXPECT_EQ(eventOf(event).type, c.type);
        }
    }
    for (const sf::Keyboard::Key code : {sf::Keyboard::Unknown, sf::Keyboard::A, sf::Keyboard::D,
                                         sf::Keyboard::Escape, sf::Keyboard::Pause}) {
        DemoEvent event;
        ASSERT_TRUE(demoEventOf(testing::keyPress(code), event));
        EXPECT_EQ(event.key, code);
        EXPECT_EQ(eventOf(event).key.code, code);
    }
}

}  // namespace
}  // namespace driftle
