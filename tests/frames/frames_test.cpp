// Whole frames of the game, played through the frame driver.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "support/frame_driver.h"
#include "support/run_start.h"

namespace driftle {
namespace {

using testing::FrameDriver;
using testing::keyPress;
using testing::kNoKeys;
using testing::kRight;
using testing::kUp;

const sf::Color kMagenta(255, 0, 255);

bool isMagenta(const sf::Color& c) {
    return c.r > 200 && c.g < 60 && c.b > 200;
}

bool isYellow(const sf::Color& c) {
    return c.r > 200 && c.g > 200 && c.b < 80;
}

// The part of the screen plane that the spike-finding tests look at: well beyond the window on
// every side, so that every spike near the bubble lies in it.
const sf::FloatRect kWideArea(-800, -800, 2200, 2200);

// Spikes drawn in plain magenta over no background, so that a test can find every drawn spike.
void showSpikesInMagenta(FrameDriver& game) {
    FrameDriver::paint(game.scene().c1, kMagenta);
    game.scene().tlo1.setColor(sf::Color::Transparent);
    game.scene().tlo2.setColor(sf::Color::Transparent);
}

// Whether a spike was drawn over the screen point (screenX, screenY), in a shot of kWideArea.
bool spikeDrawnAt(const sf::Image& shot, float screenX, float screenY) {
    const float px = std::floor(screenX - kWideArea.left);
    const float py = std::floor(screenY - kWideArea.top);
    return px >= 0 && py >= 0 && px < kWideArea.width && py < kWideArea.height &&
           isMagenta(shot.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py)));
}

// Whether spike i was drawn at its place on the screen, by the offsets of this moment.
bool spikeDrawn(const sf::Image& shot, int i) {
    return spikeDrawnAt(shot, static_cast<float>(cx[i]) + xt, static_cast<float>(cy[i]) + yt);
}

// Holding Right from the start flies into spike 1: in the 59th frame the centres are 59 pixels
// apart and the run restarts.
TEST(Frames, HoldingRightFromTheStartHitsTheFirstSpikeInFrame59) {
    FrameDriver game;
    game.frames(58, kRight);
    EXPECT_FLOAT_EQ(x, 321.1f);
    EXPECT_EQ(czas, 58);
    game.frame(kRight);
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, 600.0f);
    EXPECT_EQ(vx, 0.0f);
    EXPECT_EQ(czas, 0);
    game.frame(kNoKeys);
    EXPECT_EQ(czas, 1);
}

// From rest in open water: 60 frames of Right reach 6.0 and 183 pixels; the 61st moves 6.1.
TEST(Frames, SixtyFramesOfRightReachFullSpeed) {
    FrameDriver game;
    yt = -1100;
    y = 300;  // world y 1400: a clear row
    for (int k = 1; k <= 60; ++k) {
        game.frame(kRight);
        ASSERT_EQ(vx, static_cast<float>(k) / 10.0f) << "frame " << k;
    }
    EXPECT_EQ(x, 150.0f + 183.0f);
    game.frame(kRight);
    EXPECT_EQ(x, 339.1f);
    EXPECT_EQ(vx, 6.0f);
    EXPECT_EQ(xt, 0.0f);
}

TEST(Frames, DroppingTheCapInFlightCutsSpeedAfterOneMoreFullMove) {
    FrameDriver game;
    yt = -1100;
    y = 300;
    x = 100;
    vx = 6;
    game.press(sf::Keyboard::V, kRight);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(x, 106.1f);
    EXPECT_EQ(vx, 1.0f);
    game.frame(kRight);
    EXPECT_EQ(x, 107.2f);
    EXPECT_EQ(vx, 1.0f);
}

// Along a clear row near the top of the level the right scroll runs out at -672, two below the
// limit, and the bubble then flies into the goal corner.
TEST(Frames, TheRightScrollEndsAt672AndTheGoalFollows) {
    FrameDriver game;
    placeRun({400, 250, 6, 0, 0, 0});
    for (int k = 1; k <= 112; ++k) {
        game.frame(kRight);
        ASSERT_EQ(xt, -6.0f * k);
        ASSERT_EQ(x, 400.0f);
    }
    game.frame(kRight);
    EXPECT_EQ(xt, -672.0f);
    EXPECT_EQ(x, 406.1f);
    int frames = 1;
    while (wygrana == 0 && frames < 40) {
        game.frame(kRight);
        ++frames;
    }
    ASSERT_EQ(wygrana, 1u);
    EXPECT_EQ(frames, 28);
    EXPECT_EQ(x, 1180.0f);
    EXPECT_EQ(y, 300.0f);
    // The goal text is drawn in the goal frame itself: yellow in its line of the window.
    const sf::Image goalFrame = game.shot();
    int yellow = 0;
    for (unsigned py = 450; py < 490; ++py) {
        for (unsigned px = 300; px < 600; ++px) {
            const sf::Color c = goalFrame.getPixel(px, py);
            yellow += (c.r > 200 && c.g > 200 && c.b < 80) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 200);
    // The clock stands still and the bubble stays out of sight whatever is held.
    const int clock = czas;
    game.frames(30, kUp);
    game.frames(30, testing::kLeft);
    EXPECT_EQ(czas, clock);
    EXPECT_EQ(x, 1180.0f);
    EXPECT_EQ(wygrana, 1u);
    // R ends the won state and the clock runs again.
    game.press(sf::Keyboard::R);
    EXPECT_EQ(wygrana, 0u);
    game.frame();
    EXPECT_EQ(czas, 1);
}

TEST(Frames, AtCapOneTheRightScrollStopsAtExactly670WithoutWinning) {
    FrameDriver game;
    v = 1;
    placeRun({400, 250, 1, 0, 0, 0});
    game.frames(670, kRight);
    EXPECT_EQ(xt, -670.0f);
    game.frames(400, kRight);
    EXPECT_EQ(xt, -670.0f);
    EXPECT_EQ(wygrana, 0u);
    EXPECT_GE(x, 575.0f);
    EXPECT_LE(x, 576.1f);
}

// L before any S loads the zero snapshot: the bubble lands in the top left corner, the bounds put
// it on (25, 25), and spike 94 there restarts the run in the same frame.
TEST(Frames, LoadBeforeAnySaveRestartsTheRunThroughTheTopLeftSpike) {
    FrameDriver game;
    game.frames(10);
    game.press(sf::Keyboard::L);
    EXPECT_TRUE(testing::runAtItsStart());
}

TEST(Frames, ASpikeRestartsTheRunWhilePaused) {
    FrameDriver game;
    game.press(sf::Keyboard::P);
    x = 386;  // onto spike 1
    game.frame(kRight);
    EXPECT_EQ(x, 150.0f);
    EXPECT_TRUE(pause);
    EXPECT_EQ(vx, 0.0f);
    game.frames(5, kRight);  // still paused: nothing moves
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(vx, 0.0f);
}

TEST(Frames, PauseStopsTheCountersAndMotionButNotTheCommands) {
    FrameDriver game;
    game.frames(20, kUp);
    const float vyBefore = vy;
    const float yBefore = y;
    game.press(sf::Keyboard::P, kUp);
    EXPECT_EQ(czas, 21);  // counted before the P arrived
    game.frames(50, kUp);
    EXPECT_EQ(czas, 21);
    EXPECT_EQ(bezczynny, 0u);
    EXPECT_EQ(y, yBefore);
    EXPECT_EQ(vy, vyBefore);
    game.press(sf::Keyboard::D);
    EXPECT_EQ(
        game.output(), "0  -2100  150  " + [] {
            std::ostringstream s;
            s << y;
            return s.str();
        }() + "\n");
    game.press(sf::Keyboard::P);
    EXPECT_EQ(y, yBefore + vyBefore);  // resumes with the velocity it had
}

TEST(Frames, AClosedWindowStillFinishesItsFrame) {
    FrameDriver game;
    game.frame(kRight, {testing::eventOf(sf::Event::Closed), keyPress(sf::Keyboard::P),
                        keyPress(sf::Keyboard::P)});
    EXPECT_TRUE(game.closed());
    EXPECT_EQ(vx, 0.1f);
    EXPECT_EQ(x, 150.1f);
}

TEST(Frames, ClockShowsTheOldSecondsInTheRestartFrameAndZeroAfter) {
    FrameDriver game;
    game.frames(150);
    EXPECT_EQ(game.scene().czas1.getString().toAnsiString(), "2\n");
    x = 386;  // onto spike 1
    game.frame();
    EXPECT_EQ(czas, 0);
    EXPECT_EQ(game.scene().czas1.getString().toAnsiString(), "2\n");
    game.frame();
    EXPECT_EQ(game.scene().czas1.getString().toAnsiString(), "0\n");
}

TEST(Frames, PlacementFollowsTheStateEveryFrame) {
    FrameDriver game;
    x = 300;
    y = 300;
    xt = -123.4f;
    yt = -1000.3f;
    game.press(sf::Keyboard::P);
    EXPECT_EQ(game.scene().circle0.getPosition(), sf::Vector2f(300, 300));
    EXPECT_EQ(game.scene().tlo1.getPosition(), sf::Vector2f(-123.4f, -1000.3f));
    EXPECT_EQ(game.scene().tlo2.getPosition(), sf::Vector2f(-123.4f * 0.7f, -1000.3f * 0.7f));
}

// The idle marker: first drawn at 121 idle frames, gone in the frame of the next key press.
TEST(Frames, IdleMarkerShowsAfter120IdleFramesAndGoesAtTheNextKey) {
    FrameDriver game;
    FrameDriver::paint(game.scene().b1, sf::Color(0, 0, 255));
    game.scene().bez.setTexture(&game.scene().b1, true);
    auto blueAtBubble = [&] {
        const sf::Color c = game.shot().getPixel(150, 600);
        return c.b > 200 && c.r < 150;
    };
    game.frames(120);
    EXPECT_EQ(bezczynny, 120u);
    EXPECT_FALSE(blueAtBubble());
    game.frame();
    EXPECT_TRUE(blueAtBubble());
    game.press(sf::Keyboard::A);
    EXPECT_FALSE(blueAtBubble());
}

// With the whole field in view, the first frame draws exactly spikes 1 to 10, 12 and 16.
TEST(Frames, TheFirstFrameDrawsTheSpikesNearTheStart) {
    FrameDriver game(kWideArea);
    showSpikesInMagenta(game);
    game.frame();
    const sf::Image image = game.shot();
    std::vector<int> drawn;
    for (int i = 1; i <= 100; ++i) {
        if (spikeDrawn(image, i)) {
            drawn.push_back(i);
        }
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16}));
}

// A touch restarts the run in the middle of the pass: the touching spike is drawn where it was
// met, and the lower spikes are placed, tested and drawn for the restored run.
TEST(Frames, ARestartMidPassDrawsTheRestOfThePassForTheNewRun) {
    FrameDriver game(kWideArea);
    showSpikesInMagenta(game);
    game.press(sf::Keyboard::P);
    xt = 0;
    yt = 0;
    x = 24;  // 36 pixels below spike 94, in the top left corner of the level
    y = 100;
    game.frame();
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(yt, -2100.0f);
    const sf::Image image = game.shot();
    EXPECT_TRUE(spikeDrawnAt(image, 24, 64));  // spike 94, at the place of the old run
    for (int i : {89, 90, 92, 93}) {           // near the old place, not near the new one
        EXPECT_FALSE(spikeDrawnAt(image, static_cast<float>(cx[i]), static_cast<float>(cy[i])))
            << i;
    }
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16}) {  // drawn for the restored run
        EXPECT_TRUE(spikeDrawn(image, i)) << i;
    }
}

// The hidden line is tested but never drawn; spike 94 just before it in the table is.
TEST(Frames, TheLineOfUnseenSpikesIsNeverDrawn) {
    FrameDriver game(kWideArea);
    showSpikesInMagenta(game);
    game.press(sf::Keyboard::P);
    xt = -500;
    yt = -100;
    x = 100;  // world (600, 600): clear of every spike, and every one of 94 to 100 is near
    y = 500;
    game.frame();
    const sf::Image image = game.shot();
    for (int i = 95; i <= 100; ++i) {
        EXPECT_FALSE(spikeDrawn(image, i)) << i;
    }
    EXPECT_TRUE(spikeDrawn(image, 94));
    EXPECT_TRUE(spikeDrawn(image, 87));
}

TEST(Frames, SceneObjectsHaveTheirFixedSettings) {
    FrameDriver game;
    const sf::Text& clock = game.scene().czas1;
    EXPECT_EQ(clock.getFont(), &game.scene().font);
    EXPECT_EQ(clock.getFillColor(), sf::Color(255, 255, 0, 255));
    EXPECT_EQ(clock.getPosition(), sf::Vector2f(300, 50));
    EXPECT_EQ(clock.getStyle(), static_cast<sf::Uint32>(sf::Text::Bold));
    EXPECT_EQ(clock.getCharacterSize(), 30u);
    EXPECT_EQ(clock.getString().toAnsiString(), "");  // composed by the first frame

    const sf::CircleShape& bubble = game.scene().circle0;
    EXPECT_EQ(bubble.getPointCount(), 100u);
    EXPECT_EQ(bubble.getOrigin(), sf::Vector2f(40, 40));
    EXPECT_EQ(bubble.getFillColor(), sf::Color(250, 250, 250, 160));
    EXPECT_EQ(bubble.getOutlineColor(), sf::Color::Red);
    EXPECT_EQ(bubble.getOutlineThickness(), 1.0f);
    EXPECT_EQ(bubble.getTexture(), nullptr);

    const sf::CircleShape& idle = game.scene().bez;
    EXPECT_EQ(idle.getPointCount(), 30u);
    EXPECT_EQ(idle.getRadius(), 40.0f);
    EXPECT_EQ(idle.getOrigin(), sf::Vector2f(40, 40));
    EXPECT_EQ(idle.getFillColor(), sf::Color(250, 250, 250, 160));
    EXPECT_EQ(idle.getOutlineThickness(), 0.0f);
    EXPECT_EQ(idle.getTexture(), &game.scene().b1);
    EXPECT_EQ(game.scene().tlo2.getColor(), sf::Color(150, 150, 150, 230));

    game.frame();
    EXPECT_EQ(clock.getString().toAnsiString(), "0\n");
}

// The drawing-free frame changes the game state exactly as the whole frame does.
TEST(Frames, TheSimulationWithoutDrawingMatchesTheDrawnFrames) {
    // The state after a frame, compared field by field so that a difference names its field.
    using Snapshot = std::vector<std::pair<const char*, double>>;
    auto now = [] {
        return Snapshot{{"x", x},
                        {"y", y},
                        {"vx", vx},
                        {"vy", vy},
                        {"xt", xt},
                        {"yt", yt},
                        {"czas", czas},
                        {"wygrana", wygrana},
                        {"bezczynny", bezczynny},
                        {"pause", pause ? 1 : 0},
                        {"v", v},
                        {"sx", sx},
                        {"sy", sy},
                        {"sxt", sxt},
                        {"syt", syt},
                        {"s_vx", s_vx},
                        {"s_vy", s_vy},
                        {"s_czas", s_czas}};
    };
    auto sameState = [](const Snapshot& simulated, const Snapshot& drawn) {
        std::ostringstream differences;
        differences << std::setprecision(9);
        for (std::size_t k = 0; k < simulated.size(); ++k) {
            if (simulated[k].second != drawn[k].second) {
                differences << simulated[k].first << " is " << simulated[k].second
                            << " without drawing, " << drawn[k].second << " drawn; ";
            }
        }
        return differences.str().empty() ? ::testing::AssertionSuccess()
                                         : ::testing::AssertionFailure() << differences.str();
    };
    struct Step {
        HeldKeys keys;
        std::vector<sf::Event> events;
    };
    std::mt19937 rng(7);
    const sf::Keyboard::Key commands[] = {sf::Keyboard::P, sf::Keyboard::R, sf::Keyboard::S,
                                          sf::Keyboard::L, sf::Keyboard::V, sf::Keyboard::D};
    std::vector<Step> script;
    HeldKeys keys;
    for (int f = 0; f < 3000; ++f) {
        if (rng() % 15 == 0) {
            const unsigned b = rng();
            keys = {(b & 1) != 0, (b & 2) != 0, (b & 4) != 0, (b & 8) != 0};
        }
        std::vector<sf::Event> events;
        if (rng() % 100 == 0) {
            events.push_back(keyPress(commands[rng() % 6]));
        }
        script.push_back({keys, events});
    }
    std::vector<Snapshot> drawn;
    {
        FrameDriver game;
        for (const Step& s : script) {
            game.frame(s.keys, s.events);
            drawn.push_back(now());
        }
    }
    startState();
    std::ostringstream sink;
    for (std::size_t f = 0; f < script.size(); ++f) {
        simulateFrame(
            [&] {
                for (const sf::Event& e : script[f].events) {
                    handleEvent(e, sink);
                }
            },
            script[f].keys);
        ASSERT_TRUE(sameState(now(), drawn[f])) << "frame " << f;
    }
}

// The two fixed strings are the ones the game's own start-up composes.
TEST(Frames, ThePauseAndGoalTextsSayWhatTheGameSets) {
    FrameDriver game;
    EXPECT_EQ(game.scene().pauza.getString().toAnsiString(), "PAUZA\n");
    EXPECT_EQ(game.scene().win.getString().toAnsiString(), "Wygrana!!! Jejeje\n");
}

// The counters advance before the clock text is recomposed: after 59 counted frames it shows 0,
// after the 60th it shows 1.
TEST(Frames, TheClockShowsOneSecondInTheSixtiethFrame) {
    FrameDriver game;
    game.frames(59);
    EXPECT_EQ(game.scene().czas1.getString().toAnsiString(), "0\n");
    game.frame();
    EXPECT_EQ(czas, 60);
    EXPECT_EQ(game.scene().czas1.getString().toAnsiString(), "1\n");
}

// Placement follows the motion of the same frame: after a frame that moves the bubble, or scrolls
// the world, the bubble and both backgrounds stand where that frame's x, y, xt and yt say.
TEST(Frames, PlacementFollowsTheMotionOfTheSameFrame) {
    struct Case {
        const char* name;
        float x, y, xt, yt, vx, vy;
        float xAfter, xtAfter, ytAfter;
    };
    const Case cases[] = {
        // Open water at world (300, 1400): the bubble itself moves.
        {"bubble moves", 300, 300, 0, -1100, 3, 0.5f, 303, 0, -1100},
        // Pushing past the right and top edges of the middle zone: the world scrolls.
        {"world scrolls", 400, 200, -300, -1000, 3, -2, 400, -303, -998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDriver game;
        placeRun({c.x, c.y, c.vx, c.vy, c.xt, c.yt});
        game.frame();
        ASSERT_EQ(x, c.xAfter);
        ASSERT_EQ(xt, c.xtAfter);
        ASSERT_EQ(yt, c.ytAfter);
        EXPECT_EQ(game.scene().circle0.getPosition(), sf::Vector2f(x, y));
        EXPECT_EQ(game.scene().tlo1.getPosition(), sf::Vector2f(xt, yt));
        EXPECT_EQ(game.scene().tlo2.getPosition(), sf::Vector2f(xt * 0.7f, yt * 0.7f));
    }
}

// The order of drawing, seen in plain colours: the far background (blue) under the near one
// (green), the bubble (made large and opaque white) over both, the spikes (magenta) over the
// bubble, and the texts and the idle marker over the spikes, the clock last over everything.
TEST(Frames, DrawOrderFromTheFarBackgroundToTheClock) {
    FrameDriver game;
    // The sprites keep the size of the painted images: the plain colour fills all of it.
    FrameDriver::paint(game.scene().t2, sf::Color::Blue);
    FrameDriver::paint(game.scene().t1, sf::Color::Green);
    FrameDriver::paint(game.scene().c1, kMagenta);
    FrameDriver::paint(game.scene().b1, sf::Color::Blue);
    game.scene().circle0.setRadius(300);
    game.scene().circle0.setOrigin(300, 300);
    game.scene().circle0.setFillColor(sf::Color::White);
    game.scene().bez.setFillColor(sf::Color::White);
    game.press(sf::Keyboard::P);  // the pause text shows, and nothing moves
    // The bubble's centre at (320, 70), under the clock, at world (570, 30): spike 89 at world
    // (568, 166) lands on the pause text at (318, 206).
    xt = -250;
    yt = 40;
    x = 320;
    y = 70;
    bezczynny = 500;  // the idle marker shows, over the clock's place
    game.frame();
    ASSERT_EQ(x, 320.0f);
    const sf::Image shot = game.shot();
    const auto at = [&](unsigned px, unsigned py) { return shot.getPixel(px, py); };
    // Near over far, where the bubble does not reach.
    EXPECT_EQ(at(10, 640), sf::Color::Green);
    // The bubble over both backgrounds.
    EXPECT_EQ(at(200, 300), sf::Color::White);
    // Spikes over the bubble: 92 and 93 lie under it.
    for (int i : {92, 93}) {
        EXPECT_TRUE(
            isMagenta(at(static_cast<unsigned>(cx[i] + xt), static_cast<unsigned>(cy[i] + yt))))
            << "spike " << i;
    }
    // The pause text over spike 89, and the clock over the idle marker.
    auto yellowIn = [&](unsigned left, unsigned top, unsigned size) {
        int n = 0;
        for (unsigned py = top; py < top + size; ++py) {
            for (unsigned px = left; px < left + size; ++px) {
                n += isYellow(at(px, py)) ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(yellowIn(308, 196, 20), 20) << "the pause text under spike 89";
    EXPECT_GT(yellowIn(300, 50, 40), 20) << "the clock under the idle marker";
}

// Every visible spike is drawn at its own rotation rot[i]: the tip of the triangle (its first
// corner, straight up before the rotation) points where rot[i] turns it. The bubble is put at
// three clear places down the middle of the level, which between them bring every spike near.
TEST(Frames, EverySpikeIsDrawnAtItsOwnRotation) {
    FrameDriver game(kWideArea);
    showSpikesInMagenta(game);
    game.scene().czas1.setFillColor(sf::Color::Transparent);
    std::vector<bool> checked(kSpikeSlots, false);
    for (const float worldY : {600.0f, 1400.0f, 2150.0f}) {
        x = 300;
        y = 325;
        xt = x - 635;
        yt = y - worldY;
        game.frame();
        ASSERT_EQ(x, 300.0f) << "touched a spike at world y " << worldY;
        const sf::Image shot = game.shot();
        for (int i = 1; i <= kLastDrawnSpike; ++i) {
            const float spikeX = static_cast<float>(cx[i]) + xt;
            const float spikeY = static_cast<float>(cy[i]) + yt;
            if (std::fabs(spikeX - x) > kNearBox || std::fabs(spikeY - y) > kNearBox) {
                continue;
            }
            const double turn = rot[i] * 3.14159265358979 / 180;
            const float tx = static_cast<float>(std::sin(turn)) * 17;
            const float ty = static_cast<float>(-std::cos(turn)) * 17;
            EXPECT_TRUE(spikeDrawnAt(shot, spikeX + tx, spikeY + ty)) << "tip of spike " << i;
            EXPECT_FALSE(spikeDrawnAt(shot, spikeX - tx, spikeY - ty)) << "behind spike " << i;
            checked[static_cast<std::size_t>(i)] = true;
        }
    }
    for (int i = 1; i <= kLastDrawnSpike; ++i) {
        EXPECT_TRUE(checked[static_cast<std::size_t>(i)]) << "spike " << i << " never near";
    }
}

}  // namespace
}  // namespace driftle
