// Racing a demo: the ghost is the demo's run, traced without touching the live game, drawn under
// the bubble where the demo's bubble was as many frames into its run as the player's run has
// played; and the trial's panel beside the game's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "sim/commands.h"
#include "sim/replay.h"
#include "support/colour.h"
#include "support/frame_driver.h"
#include "trial/deaths.h"
#include "trial/race.h"
#include "window/ghost.h"
#include "window/level_map.h"
#include "window/marks.h"
#include "window/panel.h"

namespace driftle {
namespace {

using testing::FrameDriver;
using testing::luminance;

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
    startState();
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

// A race as the trial plays it: the live game noted in a log, its picture drawn with the ghost
// of the demo under the bubble, as many frames into the demo as the current run has played.
struct Racing {
    FrameDriver game;
    Ghost ghost = traceGhost(winningFlight());
    GhostLook look;
    SessionLog log;

    Racing() { setupGhost(look); }

    void frame(const DemoFrame& input) {
        game.trialFrame(log, input, [&](sf::RenderTarget& target) {
            drawGhost(target, look, ghost, runAge(log), game.record());
        });
    }
    void frames(int n, const HeldKeys& keys = {}) {
        DemoFrame input;
        input.held = keys;
        for (int i = 0; i < n; ++i) {
            frame(input);
        }
    }
    void press(Key key) {
        DemoFrame input;
        input.events.push_back(InputEvent::press(key));
        frame(input);
    }
    // Where the ghost is drawn now, on the screen.
    sf::Vector2f ghostOnScreen() const {
        const std::uint32_t at = runAge(log);
        const WorldPoint& world = at == 0 ? ghost.start : ghost.path[at - 1];
        return {world.x + game.record().worldX, world.y + game.record().worldY};
    }
};

// The pixels in which the race's picture differs from the plain game's picture of the same
// frame: how many, and the farthest from the point where the ghost should stand.
struct Difference {
    int pixels = 0;
    float farthest = 0;
};

Difference fromThePlainGame(Racing& race, sf::Vector2f ghostAt) {
    // The race's picture, then the plain one drawn over it from the same record.
    const sf::Image raced = race.game.shot();
    const sf::Image plain = race.game.redrawn();
    Difference d;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = 0; px < kWindowWidth; ++px) {
            if (raced.getPixel(px, py) != plain.getPixel(px, py)) {
                ++d.pixels;
                d.farthest =
                    std::max(d.farthest, std::hypot(px + 0.5f - ghostAt.x, py + 0.5f - ghostAt.y));
            }
        }
    }
    return d;
}

// The ghost flies off the start pad as the demo flew, drawn where its bubble was and nowhere
// else, under the player's bubble: where its outline crosses the bubble's red rim, the rim shows
// whole.
TEST(Race, TheGhostIsDrawnUnderTheBubbleWhereTheDemosBubbleWas) {
    Racing race;
    // The player rests on the start pad until the ghost has moved off by half a bubble.
    sf::Vector2f at(x, y);
    for (int frame = 0; frame < 120 && std::hypot(at.x - x, at.y - y) < kBubbleRadius; ++frame) {
        race.frames(1);
        at = race.ghostOnScreen();
    }
    ASSERT_LT(std::hypot(at.x - x, at.y - y), 2 * kBubbleRadius - 10) << "the outlines cross";
    const sf::Image raced = race.game.shot();
    const Difference d = fromThePlainGame(race, at);
    EXPECT_GT(d.pixels, 200) << "the ghost's outline";
    EXPECT_LE(d.farthest, kBubbleRadius + 1.5f);

    // Under the bubble's translucent white, the ghost's magenta is washed pale; beside it, it is
    // the ghost's own colour.
    int beside = 0;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = 0; px < kWindowWidth; ++px) {
            const sf::Color c = raced.getPixel(px, py);
            if (c.r > 150 && c.b > 150 && c.g < 120) {
                const float r = std::hypot(px + 0.5f - x, py + 0.5f - y);
                ASSERT_GT(r, kBubbleRadius - 1)
                    << "the ghost over the bubble at " << px << "," << py;
                ++beside;
            }
        }
    }
    EXPECT_GT(beside, 100);

    const sf::Image plain = race.game.shot();  // redrawn from the same record
    int rim = 0;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = 0; px < kWindowWidth; ++px) {
            const sf::Color c = plain.getPixel(px, py);
            const float r = std::hypot(px + 0.5f - x, py + 0.5f - y);
            if (r >= kBubbleRadius - 0.5f && r <= kBubbleRadius + 1.5f && c.r > 200 && c.g < 90) {
                ++rim;
                ASSERT_EQ(raced.getPixel(px, py), c) << "the rim at " << px << "," << py;
            }
        }
    }
    EXPECT_GT(rim, 150);
}

// Whenever the player's run restarts, by R or by a spike, the ghost starts again from its start;
// a run that goes on, the ghost goes on with it.
TEST(Race, TheGhostStartsAgainWithEveryRun) {
    Racing race;
    race.frames(90);
    ASSERT_GT(std::hypot(race.ghostOnScreen().x - kStartX, race.ghostOnScreen().y - kStartY),
              100.0f);

    // The R's frame is the new run's first: the ghost stands where the demo was after its first.
    race.press(Key::R);
    const sf::Vector2f first(race.ghost.path[0].x + xt, race.ghost.path[0].y + yt);
    Difference d = fromThePlainGame(race, first);
    EXPECT_GT(d.pixels, 100);
    EXPECT_LE(d.farthest, kBubbleRadius + 1.5f);

    // Right from the start meets the first spike in the run's frame 59: in that frame's picture
    // the ghost stands on the start pad, and it sets off with the next frame.
    race.frames(58, testing::kRight);
    ASSERT_FALSE(race.game.record().spikeRestarted);
    race.frames(1, testing::kRight);
    ASSERT_TRUE(race.game.record().spikeRestarted);
    d = fromThePlainGame(race, {kStartX, kStartY});
    EXPECT_GT(d.pixels, 100);
    EXPECT_LE(d.farthest, kBubbleRadius + 1.5f);
    race.frames(1);
    d = fromThePlainGame(race, first);
    EXPECT_GT(d.pixels, 100);
    EXPECT_LE(d.farthest, kBubbleRadius + 1.5f);
    EXPECT_EQ(race.log.runs, 3u);
}

// The pixels in which the trial's picture differs from the plain game's of the same frame, and the
// farthest of them from the nearer of two points.
Difference fromThePlain(FrameDriver& game, sf::Vector2f a, sf::Vector2f b) {
    const sf::Image trial = game.shot();
    const sf::Image plain = game.redrawn();
    Difference d;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = 0; px < kWindowWidth; ++px) {
            if (trial.getPixel(px, py) != plain.getPixel(px, py)) {
                ++d.pixels;
                const float fromA = std::hypot(px + 0.5f - a.x, py + 0.5f - a.y);
                const float fromB = std::hypot(px + 0.5f - b.x, py + 0.5f - b.y);
                d.farthest = std::max(d.farthest, std::min(fromA, fromB));
            }
        }
    }
    return d;
}

// A death on an unseen spike: on its frame a burst where the bubble died and the killing spike
// ringed, for half a second over the new run, then nothing; from then on the spike that killed is
// outlined wherever the level shows it. Nothing else of the picture changes.
TEST(Race, ADeathOnAnUnseenSpikeBurstsThenLeavesItsOutline) {
    FrameDriver game;
    SessionLog log;
    Deaths deaths;
    Marks marks;
    setupMarks(marks);
    const auto frame = [&](const HeldKeys& held) {
        DemoFrame input;
        input.held = held;
        game.trialFrame(
            log, input, [](sf::RenderTarget&) {},
            [&](sf::RenderTarget& target) {
                noteDeaths(deaths, log, game.record(), false);
                drawRevealed(target, marks, deaths, game.record());
                drawBurst(target, marks, deaths);
            });
    };
    // Under the unseen line, flying up into spike 96 (world 872, 340) from world (872, 410).
    const RunPlace below{202, 310, 0, -3, kLowestXt, -100};
    placeRun(below);
    int n = 0;
    for (; n < 30; ++n) {
        frame(testing::kUp);
        if (game.record().spikeRestarted) {
            break;
        }
        ASSERT_EQ(fromThePlain(game, {}, {}).pixels, 0) << "a mark before any death";
    }
    ASSERT_TRUE(game.record().spikeRestarted);
    EXPECT_EQ(deaths.spike, 96);
    EXPECT_EQ(deaths.inSession, 1u);
    EXPECT_EQ(deaths.sinceRetry, 1u);
    const sf::Vector2f died(game.record().bubbleX, game.record().bubbleY);
    const sf::Vector2f spike(cx[96] + game.record().worldX, cy[96] + game.record().worldY);
    Difference d = fromThePlain(game, died, spike);
    EXPECT_GT(d.pixels, 500) << "the burst";
    EXPECT_LE(d.farthest, 2 * kBubbleRadius + 40);

    // The burst stays over the new run at the start pad, then goes.
    for (int picture = 1; picture < kBurstPictures; ++picture) {
        frame({});
    }
    EXPECT_GT(fromThePlain(game, died, spike).pixels, 0) << "the burst's last picture";
    frame({});
    EXPECT_EQ(fromThePlain(game, died, spike).pixels, 0) << "the burst after half a second";

    // Back under the line: spike 96 is outlined, and nothing else is marked.
    placeRun(below);
    frame({});
    const sf::Vector2f outlined(cx[96] + game.record().worldX, cy[96] + game.record().worldY);
    d = fromThePlain(game, outlined, outlined);
    EXPECT_GT(d.pixels, 100) << "the revealed spike's outline";
    EXPECT_LE(d.farthest, kSpikeRadius + 1.5f);
    // Its centre just over the picture's top edge, the part in sight is outlined: the bubble at
    // rest at the same point of the level, the level shown from just under the spike's centre.
    const float down = static_cast<float>(cy[96]) + below.yt + 10;
    placeRun({below.x, below.y - down, 0, 0, below.xt, below.yt - down});
    frame({});
    const sf::Vector2f atTheEdge(cx[96] + game.record().worldX, cy[96] + game.record().worldY);
    ASSERT_NEAR(atTheEdge.y, -10, 1);
    d = fromThePlain(game, atTheEdge, atTheEdge);
    EXPECT_GT(d.pixels, 20) << "the outline at the picture's edge";
    EXPECT_LE(d.farthest, kSpikeRadius + 1.5f);
    // An R starts the count again; the session's stays.
    DemoFrame restart;
    restart.events.push_back(InputEvent::press(Key::R));
    game.trialFrame(log, restart, [](sf::RenderTarget&) {});
    noteDeaths(deaths, log, game.record(), false);
    EXPECT_EQ(deaths.sinceRetry, 0u);
    EXPECT_EQ(deaths.inSession, 1u);
}

// The centre of the pixels of one colour in the panel's column, and how many there are.
struct Blob {
    sf::Vector2f centre;
    int pixels = 0;
};
template <typename Is>
Blob blobOf(const sf::Image& shot, Is&& is) {
    Blob blob;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = kWindowWidth; px < kWindowWidth + kPanelWidth; ++px) {
            if (is(shot.getPixel(px, py))) {
                blob.centre += sf::Vector2f(px + 0.5f, py + 0.5f);
                ++blob.pixels;
            }
        }
    }
    if (blob.pixels > 0) {
        blob.centre /= static_cast<float>(blob.pixels);
    }
    return blob;
}

// The map shows the bubble and the ghost at their world points, wherever the view has scrolled,
// and a revealed unseen spike.
TEST(Race, TheMapsDotsStandAtTheBubblesAndTheGhostsWorldPoints) {
    FrameDriver game;
    LevelMap map;
    setupMap(map);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(kWindowWidth + kPanelWidth, kWindowHeight));
    Deaths deaths;
    const Splits splits;
    struct Case {
        sf::Vector2f bubble;  // on the screen
        sf::Vector2f world;   // the offsets
        WorldPoint ghost;
    };
    const Case cases[] = {
        {{kStartX, kStartY}, {kStartXt, kStartYt}, {900, 1200}},
        {{300, 300}, {-400, -1000}, {150, 2700}},
        {{500, 100}, {kLowestXt, 0}, {60, 80}},
    };
    for (const Case& c : cases) {
        FrameRecord record;
        record.bubbleX = c.bubble.x;
        record.bubbleY = c.bubble.y;
        record.worldX = c.world.x;
        record.worldY = c.world.y;
        target.clear(sf::Color::Black);
        drawMap(target, map, deaths, splits, record, &c.ghost);
        target.display();
        const sf::Image shot = target.getTexture().copyToImage();
        const Blob bubble = blobOf(shot, [](sf::Color p) { return p == kMapBubble; });
        const Blob ghost = blobOf(shot, [](sf::Color p) { return p == kMapGhost; });
        const sf::Vector2f wantBubble = mapPoint(c.bubble.x - c.world.x, c.bubble.y - c.world.y);
        const sf::Vector2f wantGhost = mapPoint(c.ghost.x, c.ghost.y);
        ASSERT_GT(bubble.pixels, 10);
        ASSERT_GT(ghost.pixels, 10);
        EXPECT_NEAR(bubble.centre.x, wantBubble.x, 1.0f);
        EXPECT_NEAR(bubble.centre.y, wantBubble.y, 1.0f);
        EXPECT_NEAR(ghost.centre.x, wantGhost.x, 1.0f);
        EXPECT_NEAR(ghost.centre.y, wantGhost.y, 1.0f);
    }
    // Spike 96 shows once it has killed.
    const auto revealedAt96 = [&] {
        FrameRecord record;
        target.clear(sf::Color::Black);
        drawMap(target, map, deaths, splits, record, nullptr);
        target.display();
        const sf::Vector2f at = mapPoint(static_cast<float>(cx[96]), static_cast<float>(cy[96]));
        return target.getTexture().copyToImage().getPixel(static_cast<unsigned>(at.x),
                                                          static_cast<unsigned>(at.y));
    };
    const sf::Color before = revealedAt96();
    deaths.revealed[96] = true;
    EXPECT_NE(revealedAt96(), before);
}

// On a canvas with the panel's column beside the picture, the game draws on its own 600 pixels
// only: the column holds nothing of the level (drawing the wide backgrounds under it cost the
// trial half again the game's frame), and the picture itself is the plain game's, to the pixel.
TEST(Race, TheGameDrawsNothingUnderThePanel) {
    FrameDriver game(sf::FloatRect(0, 0, kWindowWidth + kPanelWidth, kWindowHeight));
    SessionLog log;
    DemoFrame right;
    right.held.right = true;
    for (int i = 0; i < 40; ++i) {
        game.trialFrame(log, right, [](sf::RenderTarget&) {});
    }
    const sf::Image shot = game.shot();
    ASSERT_EQ(shot.getSize().x, kWindowWidth + kPanelWidth);
    int drawn = 0;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = kWindowWidth; px < kWindowWidth + kPanelWidth; ++px) {
            drawn += shot.getPixel(px, py) != sf::Color::Black;
        }
    }
    EXPECT_EQ(drawn, 0) << "pixels of the game under the panel's column";
    FrameDriver plain;
    plain.frames(40, testing::kRight);
    const sf::Image game600 = plain.shot();
    int differ = 0;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = 0; px < kWindowWidth; ++px) {
            differ += shot.getPixel(px, py) != game600.getPixel(px, py);
        }
    }
    EXPECT_EQ(differ, 0) << "pixels of the picture unlike the plain game's";
}

// The trial's panel stands beside the game's picture, covering none of it, and its widest lines
// keep to its column at 4.5:1 against the black that the frame's clear leaves there.
TEST(Race, ThePanelIsReadableAndBesideThePicture) {
    FrameDriver game;
    Panel panel;
    setupPanel(panel, game.scene().font);
    // The widest lines the trial writes: a long session's run, the longest verdict, a best of
    // twenty minutes imported from a file, and a ghost, named by the widest letters.
    Race race;
    race.ghostName = std::string(40, 'W');
    race.data.best.time = 20 * 60 * 60;
    race.data.origin = importedFrom(std::string(60, 'W') + ".demo");
    race.oldSnapshot = true;
    SessionLog log;
    log.runs = 1000;
    log.won = true;
    log.time = 60 * 60 * 60 - 1;
    const std::string widest = panelLines(race, log);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(kWindowWidth + kPanelWidth, kWindowHeight));
    // The picture's pixels in a colour of their own, the column black.
    target.clear(sf::Color::Black);
    sf::RectangleShape picture(sf::Vector2f(kWindowWidth, kWindowHeight));
    picture.setFillColor(sf::Color::Yellow);
    target.draw(picture);
    drawPanel(target, panel, widest);
    target.display();
    const sf::Image shot = target.getTexture().copyToImage();
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = 0; px < kWindowWidth; ++px) {
            ASSERT_EQ(shot.getPixel(px, py), sf::Color::Yellow) << "the panel over the picture";
        }
    }
    const sf::FloatRect lines = panel.letters.getBounds();
    EXPECT_GE(lines.left, kWindowWidth);
    EXPECT_LE(lines.left + lines.width, kWindowWidth + kPanelWidth) << "lines beyond the column";
    double brightest = 0;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = kWindowWidth; px < kWindowWidth + kPanelWidth; ++px) {
            brightest = std::max(brightest, luminance(shot.getPixel(px, py)));
        }
    }
    EXPECT_GE((brightest + 0.05) / (luminance(sf::Color::Black) + 0.05), 4.5);
}

// The panel lays out its own letters (without the margin sf::Text draws around each): they are
// sf::Text's to the pixel, as the lines change from frame to frame, grow, shrink and come back.
TEST(Race, ThePanelWritesItsLinesAsTextWould) {
    FrameDriver game;
    const sf::Font& font = game.scene().font;
    Panel panel;
    setupPanel(panel, font);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(kWindowWidth + kPanelWidth, kWindowHeight));
    const auto drawn = [&](const std::string& lines, bool asText) {
        target.clear();
        if (asText) {
            sf::Text text(sf::String::fromUtf8(lines.begin(), lines.end()), font, kPanelTextSize);
            text.setFillColor(kPanelText);
            text.setPosition(kPanelLeft + 10, 10);
            target.draw(text);
        } else {
            drawPanel(target, panel, lines);
        }
        target.display();
        return target.getTexture().copyToImage();
    };
    Race race;
    race.data.best.time = 1739;
    race.data.origin = importedFrom("To AVOID.demo");
    race.ghostName = "your best";
    race.bestSplits.at[0] = 300;
    race.comparedTo = race.bestSplits;
    SessionLog log;
    log.runs = 7;
    log.time = 250;
    const std::string racing = panelLines(race, log);
    log.time = 251;
    race.splits.at[0] = 251;
    const std::string passed = panelLines(race, log);
    const std::string cases[] = {racing, passed, "RUN 7   4.18 s\nWAVY — ŁÓDŹ", "", passed, racing};
    for (const std::string& lines : cases) {
        const sf::Image ours = drawn(lines, false);
        const sf::Image text = drawn(lines, true);
        int lit = 0, differ = 0;
        for (unsigned py = 0; py < kWindowHeight; ++py) {
            for (unsigned px = kWindowWidth; px < kWindowWidth + kPanelWidth; ++px) {
                lit += text.getPixel(px, py) != sf::Color::Black;
                differ += ours.getPixel(px, py) != text.getPixel(px, py);
            }
        }
        EXPECT_EQ(differ, 0) << "of " << lit << " lit pixels, in\n" << lines;
        EXPECT_EQ(lit == 0, lines.empty());
    }
}
}  // namespace
}  // namespace driftle
