// The painted art tells the rules: every spike stands on its kill disc, painted whole, and is
// painted nowhere else, and it stands out against the water wherever the winning flight meets
// it; warm colours mark nothing else; the guides, the grid, the legend, the rim and the start pad
// are cool and dimmer than the hazards' hot middle; the guides follow the widest lane clear of
// every kill zone, and a cue to the goal is in view along it from the level's upper half on; the
// rim runs unbroken and carries no marks; the start pad stands out; the chequered goal covers
// every point where the goal test fires; the far layer's rocks stand out after its tint; the key
// legend by the start pad is readable and off the kill discs; the idle marker leaves the bubble
// visible, and the goal text fits. Measurements on the shipped images (pliki/ of the build) and
// on drawn frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "support/colour.h"
#include "support/frame_driver.h"
#include "support/fresh_state.h"

namespace driftle {
namespace {

using testing::contrast;
using testing::FrameDriver;
using testing::luminance;

float distance(sf::Vector2f a, sf::Vector2f b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

sf::Image loadAsset(const char* path) {
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(path)) << path;
    return image;
}

// Hue in degrees, saturation and value of a colour (its alpha aside).
struct Hsv {
    double h, s, v;
};

Hsv hsv(const sf::Color& c) {
    const double r = c.r / 255.0;
    const double g = c.g / 255.0;
    const double b = c.b / 255.0;
    const double hi = std::max({r, g, b});
    const double d = hi - std::min({r, g, b});
    double h = 0;
    if (d > 0) {
        h = hi == r   ? 60 * std::fmod((g - b) / d, 6.0)
            : hi == g ? 60 * ((b - r) / d + 2)
                      : 60 * ((r - g) / d + 4);
    }
    return {h < 0 ? h + 360 : h, hi > 0 ? d / hi : 0, hi};
}

// The hazards' hues: golds, oranges, reds and crimsons, saturated and not too dark to read.
bool warm(const sf::Color& c) {
    const Hsv k = hsv(c);
    return k.v >= 0.2 && k.s >= 0.4 && (k.h <= 65 || k.h >= 320);
}

// The guide chevrons' green.
bool guideGreen(const sf::Color& c) {
    const Hsv k = hsv(c);
    return c.a > 80 && k.s >= 0.3 && k.v >= 0.3 && k.h >= 90 && k.h <= 170;
}

// The legend's pale blue: cooler and paler than the rim and the grid.
bool legendBlue(const sf::Color& c) {
    const Hsv k = hsv(c);
    return c.a >= 128 && k.h >= 190 && k.h <= 230 && k.s >= 0.15 && k.s <= 0.45 && k.v >= 0.4;
}

// The kill disc: the bubble's rim dies on touching it.
constexpr float kKillDisc = kHitDistance - kBubbleRadius;

sf::Vector2f spikeCentre(int i) {
    return {static_cast<float>(cx[i]), static_cast<float>(cy[i])};
}

// Distance from a pixel's centre to the nearest spike's centre: of the drawn spikes, or of all of
// them (the unseen line's too).
float nearestSpike(unsigned px, unsigned py, int last) {
    float best = 1e9f;
    for (int i = 1; i <= last; ++i) {
        best = std::min(best, distance(sf::Vector2f(px + 0.5f, py + 0.5f), spikeCentre(i)));
    }
    return best;
}

float nearestDrawnSpike(unsigned px, unsigned py) {
    return nearestSpike(px, py, kLastDrawnSpike);
}

// The bubble's world positions along a shipped flight until the goal, simulated without a window;
// the spike field is left in place for the tests.
std::vector<sf::Vector2f> laneOf(const char* name) {
    startState();
    std::vector<sf::Vector2f> lane;
    DemoError error;
    for (const DemoFrame& frame : testing::framesOf(testing::shippedDemo(name, error))) {
        simulateFrame([] {}, frame.held);
        if (wygrana != 0) {
            break;
        }
        lane.emplace_back(x - xt, y - yt);
    }
    return lane;
}

float distanceToLane(const std::vector<sf::Vector2f>& lane, sf::Vector2f p) {
    float best = 1e9f;
    for (const sf::Vector2f& q : lane) {
        best = std::min(best, distance(p, q));
    }
    return best;
}

// The spike texture's hot middle: the mean luminance within 5 pixels of the spike's centre.
double hotMiddle() {
    const sf::Image claw = loadAsset(kSpikeTexturePath);
    const sf::CircleShape shape(kSpikeRadius, 3);
    const sf::FloatRect box = shape.getLocalBounds();
    const sf::Vector2u size = claw.getSize();
    double sum = 0;
    int count = 0;
    for (unsigned v = 0; v < size.y; ++v) {
        for (unsigned u = 0; u < size.x; ++u) {
            const sf::Vector2f p(box.left + (u + 0.5f) / size.x * box.width,
                                 box.top + (v + 0.5f) / size.y * box.height);
            if (distance(p, sf::Vector2f(kSpikeRadius, kSpikeRadius)) <= 5) {
                sum += luminance(claw.getPixel(u, v));
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : 0;
}

// What the winning flight shows, measured once and shared by the tests below.
struct FlightMeasures {
    double worstEdge = 1e9;  // lowest contrast of a spike's edge against the water
    std::string where;       // where that was
    int pairs = 0;           // edge and water pairs measured
    int goalTextRight = -1;  // rightmost column of the goal text, once won
};

// Along the winning flight, every tenth frame: on each side of each drawn spike, a pixel just
// inside the edge (its pale band) against the pixel just outside (the water behind it), wherever
// nothing else stands there. Then, one frame after the goal, the goal text's last column.
FlightMeasures measureWinningFlight() {
    DemoError error;
    const std::vector<DemoFrame> flight =
        testing::framesOf(testing::shippedDemo("winning-flight", error));
    FrameDriver game;
    sf::Texture none;
    FlightMeasures m;
    for (std::size_t f = 0; f < flight.size(); ++f) {
        game.frame(flight[f]);
        if (f % 10 != 0 || wygrana != 0) {
            continue;
        }
        const sf::Image shot = game.shot();
        const sf::Vector2f bubble(x, y);
        std::vector<sf::CircleShape> drawn;
        for (int i = 1; i <= kLastDrawnSpike; ++i) {
            const sf::CircleShape s = spikeShape(i, none);
            const sf::Vector2f c = s.getPosition();
            if (c.x > -30 && c.x < kWindowWidth + 30 && c.y > -30 && c.y < kWindowHeight + 30) {
                drawn.push_back(s);
            }
        }
        // Only plain water may lie at either sample: not another spike, the bubble (and the idle
        // marker on it), the clock or beyond the window.
        const auto open = [&](sf::Vector2f p, const sf::CircleShape& self) {
            if (p.x < 0 || p.y < 0 || p.x >= kWindowWidth || p.y >= kWindowHeight) {
                return false;
            }
            if (distance(p, bubble) < kBubbleRadius + 3 ||
                (p.x > kClockPosition.x - 5 && p.x < kClockPosition.x + 120 &&
                 p.y > kClockPosition.y - 5 && p.y < kClockPosition.y + 50)) {
                return false;
            }
            return std::none_of(drawn.begin(), drawn.end(), [&](const sf::CircleShape& o) {
                return &o != &self && distance(p, o.getPosition()) < kSpikeRadius + 3;
            });
        };
        for (const sf::CircleShape& s : drawn) {
            const sf::Transform& t = s.getTransform();
            for (std::size_t k = 0; k < 3; ++k) {
                const sf::Vector2f a = t.transformPoint(s.getPoint(k));
                const sf::Vector2f b = t.transformPoint(s.getPoint((k + 1) % 3));
                const sf::Vector2f along = b - a;
                const float len = std::hypot(along.x, along.y);
                sf::Vector2f in(-along.y / len, along.x / len);
                const sf::Vector2f mid = a + along * 0.5f;
                if ((s.getPosition().x - mid.x) * in.x + (s.getPosition().y - mid.y) * in.y < 0) {
                    in = -in;
                }
                for (float u = 0.3f; u < 0.75f; u += 0.1f) {
                    const sf::Vector2f e = a + along * u;
                    const sf::Vector2f inner = e + in * 1.5f;
                    const sf::Vector2f outer = e - in * 3.0f;
                    if (!open(inner, s) || !open(outer, s)) {
                        continue;
                    }
                    const double ratio = contrast(shot.getPixel(static_cast<unsigned>(inner.x),
                                                                static_cast<unsigned>(inner.y)),
                                                  shot.getPixel(static_cast<unsigned>(outer.x),
                                                                static_cast<unsigned>(outer.y)));
                    ++m.pairs;
                    if (ratio < m.worstEdge) {
                        m.worstEdge = ratio;
                        m.where = "frame " + std::to_string(f + 1) + ", pixel " +
                                  std::to_string(static_cast<int>(inner.x)) + "," +
                                  std::to_string(static_cast<int>(inner.y));
                    }
                }
            }
        }
    }
    game.frame();
    if (wygrana == 0) {
        return m;
    }
    const sf::Image shot = game.shot();
    for (unsigned py = static_cast<unsigned>(kGoalPosition.y);
         py < static_cast<unsigned>(kGoalPosition.y) + 2 * kTextSize; ++py) {
        for (unsigned px = static_cast<unsigned>(kGoalPosition.x); px < kWindowWidth; ++px) {
            const sf::Color c = shot.getPixel(px, py);
            if (c.r > 180 && c.g > 180 && c.b < 90) {
                m.goalTextRight = std::max(m.goalTextRight, static_cast<int>(px));
            }
        }
    }
    return m;
}

const FlightMeasures& winningFlight() {
    static const FlightMeasures measures = measureWinningFlight();
    return measures;
}

// Every drawn spike's pale edge keeps a contrast of at least 4.5:1 against the water.
TEST(Art, SpikeEdgesStandOutAgainstTheWaterAlongTheWinningFlight) {
    const FlightMeasures& m = winningFlight();
    std::cout << "spike edge against water: lowest contrast " << m.worstEdge << ":1 over "
              << m.pairs << " pairs, at " << m.where << "\n";
    EXPECT_GE(m.worstEdge, 4.5) << "at " << m.where;
    EXPECT_GT(m.pairs, 5000);
}

// Once the run is won, "Wygrana!!! Jejeje" is drawn whole: its last glyph ends inside the window.
TEST(Art, TheGoalTextEndsInsideTheWindow) {
    const FlightMeasures& m = winningFlight();
    std::cout << "goal text: rightmost drawn column " << m.goalTextRight << "\n";
    EXPECT_GT(m.goalTextRight, 500);                                 // the text is there
    EXPECT_LT(m.goalTextRight, static_cast<int>(kWindowWidth) - 4);  // and its end is not cut off
}

// Every drawn spike stands on its whole kill disc, painted in the hazard's hot colours: inside
// it the near layer shows nothing but the hazard, opaque, and the paint ends where the disc does.
TEST(Art, EveryDrawnSpikeStandsOnItsKillDiscPaintedWhole) {
    startState();
    const sf::Image level = loadAsset(kNearBackgroundPath);
    ASSERT_EQ(level.getSize(), sf::Vector2u(1270, 2750));
    const int w = static_cast<int>(level.getSize().x);
    const int h = static_cast<int>(level.getSize().y);
    int whole = 0;
    int strayOutside = 0;
    for (int i = 1; i <= kLastDrawnSpike; ++i) {
        int inside = 0;
        int hazard = 0;
        for (int py = cy[i] - 26; py <= cy[i] + 26; ++py) {
            for (int px = cx[i] - 26; px <= cx[i] + 26; ++px) {
                if (px < 0 || py < 0 || px >= w || py >= h) {
                    continue;
                }
                const float d = distance(sf::Vector2f(px + 0.5f, py + 0.5f), spikeCentre(i));
                const sf::Color c =
                    level.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py));
                if (d <= kKillDisc - 1) {
                    ++inside;
                    hazard += c.a == 255 && warm(c);
                } else if (d >= kKillDisc + 1 && d <= kKillDisc + 4) {
                    strayOutside += c.a > 0 && warm(c);
                }
            }
        }
        EXPECT_EQ(hazard, inside) << "pixels of spike " << i << "'s kill disc not the hazard";
        whole += inside > 0 && hazard == inside;
    }
    std::cout << "kill discs painted whole: " << whole << " of " << kLastDrawnSpike
              << "; hazard paint just outside them: " << strayOutside << " pixels\n";
    EXPECT_EQ(whole, kLastDrawnSpike);
    EXPECT_EQ(strayOutside, 0);
}

// Warm hues mark what kills: in the near layer they lie only on the drawn spikes' kill discs
// (nothing marks the unseen line of spikes 95 to 100), and the far layer has none.
TEST(Art, WarmHuesAppearOnlyAtTheDrawnSpikes) {
    startState();
    const sf::Image level = loadAsset(kNearBackgroundPath);
    const sf::Image deep = loadAsset(kFarBackgroundPath);
    int nearStray = 0;
    sf::Vector2u where;
    for (unsigned py = 0; py < level.getSize().y; ++py) {
        for (unsigned px = 0; px < level.getSize().x; ++px) {
            const sf::Color c = level.getPixel(px, py);
            if (c.a >= 32 && warm(c) && nearestDrawnSpike(px, py) > kKillDisc + 1) {
                ++nearStray;
                where = {px, py};
            }
        }
    }
    int farWarm = 0;
    for (unsigned py = 0; py < deep.getSize().y; ++py) {
        for (unsigned px = 0; px < deep.getSize().x; ++px) {
            farWarm += warm(deep.getPixel(px, py));
        }
    }
    std::cout << "warm pixels away from the drawn spikes: " << nearStray
              << " in the near layer (last at " << where.x << "," << where.y << "), " << farWarm
              << " in the far layer\n";
    EXPECT_EQ(nearStray, 0);
    EXPECT_EQ(farWarm, 0);
}

// Whatever the level paints besides the hazards (guides, grid, legend, rim, goal) is dimmer than
// the spikes' hot middle: at most 60% of its luminance.
TEST(Art, NothingButTheHazardsComesNearTheirHotMiddlesBrightness) {
    startState();
    const double hot = hotMiddle();
    const sf::Image level = loadAsset(kNearBackgroundPath);
    double brightest = 0;
    sf::Vector2u where;
    for (unsigned py = 0; py < level.getSize().y; ++py) {
        for (unsigned px = 0; px < level.getSize().x; ++px) {
            const sf::Color c = level.getPixel(px, py);
            if (c.a < 32 || nearestDrawnSpike(px, py) <= kKillDisc + 1) {
                continue;
            }
            const double l = luminance(c);
            if (l > brightest) {
                brightest = l;
                where = {px, py};
            }
        }
    }
    std::cout << "hot middle " << hot << "; brightest mark of the level besides the hazards "
              << brightest << " (" << brightest / hot << " of it) at " << where.x << "," << where.y
              << "\n";
    EXPECT_LE(brightest, 0.6 * hot);
}

// The guide chevrons lie on the widest lane, where the guided flight goes, and keep 12 pixels of
// room from every kill zone, the unseen line's included: no guide stands where the bubble's
// centre would be within 12 pixels of death. The near layer's dark rocks stay off that lane and
// off the kill discs; around the unseen line of spikes the level shows nothing but its grid.
TEST(Art, GuidesFollowTheWidestLaneClearOfEveryKillZone) {
    const std::vector<sf::Vector2f> lane = laneOf("guided");
    ASSERT_GT(lane.size(), 1000u);
    const sf::Image level = loadAsset(kNearBackgroundPath);
    const sf::Vector2u size = level.getSize();
    // The goal field, checked on its own below, is where the lane ends.
    const auto inGoal = [](unsigned px, unsigned py) { return px >= 1236 && py < 492; };
    int guide = 0;
    float farthest = 0;
    float leastRoom = 1e9f;
    sf::Vector2u tightest;
    int rock = 0;
    float rockToLane = 1e9f;
    float rockToSpike = 1e9f;
    for (unsigned py = 0; py < size.y; ++py) {
        for (unsigned px = 0; px < size.x; ++px) {
            const sf::Color c = level.getPixel(px, py);
            const sf::Vector2f p(px + 0.5f, py + 0.5f);
            if (guideGreen(c)) {
                ++guide;
                farthest = std::max(farthest, distanceToLane(lane, p));
                const float room = nearestSpike(px, py, kSpikeCount) - kHitDistance;
                if (room < leastRoom) {
                    leastRoom = room;
                    tightest = {px, py};
                }
            } else if (c.a >= 230 && luminance(c) <= 0.05 && !inGoal(px, py)) {
                ++rock;
                if (rock % 7 == 0) {  // a sample is enough for the nearest approach
                    rockToLane = std::min(rockToLane, distanceToLane(lane, p));
                }
                rockToSpike = std::min(rockToSpike, nearestDrawnSpike(px, py));
            }
        }
    }
    std::cout << "guide marks: " << guide << " pixels, at most " << farthest
              << " px from the lane, at least " << leastRoom << " px of room (at " << tightest.x
              << "," << tightest.y << "); dark rocks: " << rock << " pixels, at least "
              << rockToLane << " px from the lane, " << rockToSpike << " from a spike\n";
    EXPECT_GT(guide, 2000);
    EXPECT_LT(farthest, 15.0f);
    EXPECT_GE(leastRoom, 12.0f);
    EXPECT_GT(rock, 100000);
    EXPECT_GT(rockToLane, kBubbleRadius + 2);
    EXPECT_GT(rockToSpike, kSpikeRadius + 2);
    // The unseen line runs at y = 340 from x = 796 to 1232.
    int stray = 0;
    for (unsigned py = 300; py < 380; ++py) {
        for (unsigned px = 760; px < 1236; ++px) {
            // Distance to the nearest cross, at (50 + 100 k, 50 + 100 m).
            const unsigned gx = (px + 50) % 100;
            const unsigned gy = (py + 50) % 100;
            const bool onGrid = std::min(gx, 100 - gx) <= 6 && std::min(gy, 100 - gy) <= 6;
            stray += level.getPixel(px, py).a > 0 && !onGrid;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels painted along the unseen line";
}

// The goal calls from afar: from the level's upper half on (the bubble's centre above world y
// 1375), every frame of the guided flight shows a cue to the goal beside the bubble: a guide
// chevron, pointing the lane's way, or the chequered goal field itself.
TEST(Art, ACueToTheGoalIsInViewAlongTheLaneFromTheUpperHalfOn) {
    DemoError error;
    const std::vector<DemoFrame> flight = testing::framesOf(testing::shippedDemo("guided", error));
    ASSERT_GT(flight.size(), 1000u) << error.line << ": " << error.reason;
    FrameDriver game;
    int frames = 0;
    int without = 0;
    int fewest = 1 << 30;
    std::string where;
    for (std::size_t f = 0; f < flight.size(); ++f) {
        game.frame(flight[f]);
        if (wygrana != 0) {
            break;
        }
        if (y - yt >= 1375) {
            continue;
        }
        ++frames;
        const sf::Image shot = game.shot();
        const sf::Vector2f bubble(x, y);
        int guide = 0;
        int goal = 0;
        for (unsigned py = 0; py < kWindowHeight; ++py) {
            for (unsigned px = 0; px < kWindowWidth; ++px) {
                if (distance(sf::Vector2f(px + 0.5f, py + 0.5f), bubble) <= kBubbleRadius + 2) {
                    continue;
                }
                const sf::Color c = shot.getPixel(px, py);
                guide += guideGreen(c);
                goal += hsv(c).s <= 0.1 && luminance(c) >= 0.2;
            }
        }
        // A whole chevron pair shows about 80 pixels of green; a column of the goal's squares, 300
        // of light grey.
        const int cue = std::max(guide, goal * 80 / 300);
        if (cue < fewest) {
            fewest = cue;
            where = "frame " + std::to_string(f + 1) + ", world " + std::to_string(x - xt) + "," +
                    std::to_string(y - yt);
        }
        without += guide < 40 && goal < 300;
    }
    std::cout << "cue to the goal along the guided flight's upper half: " << frames << " frames, "
              << without << " without one; the weakest at " << where << "\n";
    EXPECT_GT(frames, 300);
    EXPECT_EQ(without, 0) << "the weakest at " << where;
}

// The far layer's large rocks stand at 2:1 or more against its water as the game draws it,
// tinted to 150/255 at alpha 230 over the black window, and the water is out of the near-black:
// in every band of 250 rows, over blocks of 25 by 25 pixels (so that specks do not count).
TEST(Art, TheFarLayersRocksStandOutAfterItsTint) {
    const sf::Image deep = loadAsset(kFarBackgroundPath);
    const sf::Vector2u size = deep.getSize();
    const unsigned block = 25;
    const double tint = kFarTint.r / 255.0;
    double worstRatio = 1e9;
    double darkestWater = 1e9;
    for (unsigned band = 0; band + block <= size.y; band += 250) {
        std::vector<double> blocks;
        for (unsigned by = band; by < std::min(band + 250, size.y) - block + 1; by += block) {
            for (unsigned bx = 0; bx + block <= size.x; bx += block) {
                double sum = 0;
                for (unsigned py = by; py < by + block; ++py) {
                    for (unsigned px = bx; px < bx + block; ++px) {
                        const sf::Color c = deep.getPixel(px, py);
                        const double a = c.a / 255.0 * kFarTint.a / 255.0;
                        sum += luminance(c.r / 255.0 * tint * a, c.g / 255.0 * tint * a,
                                         c.b / 255.0 * tint * a);
                    }
                }
                blocks.push_back(sum / (block * block));
            }
        }
        std::sort(blocks.begin(), blocks.end());
        const double rocks = blocks[blocks.size() / 10];
        const double water = blocks[blocks.size() * 9 / 10];
        const double ratio = (water + 0.05) / (rocks + 0.05);
        std::cout << "far layer rows " << band << "+: rocks " << rocks << ", water " << water
                  << ", " << ratio << ":1\n";
        worstRatio = std::min(worstRatio, ratio);
        darkestWater = std::min(darkestWater, water);
    }
    EXPECT_GE(worstRatio, 2.0);
    EXPECT_GE(darkestWater, 0.05);
}

// The level's glowing rim runs round all four edges without a gap: its outer three pixels are the
// rim's bright cyan everywhere, except where a spike's kill disc lies over it.
TEST(Art, TheRimRunsUnbrokenRoundTheLevel) {
    startState();
    const sf::Image level = loadAsset(kNearBackgroundPath);
    const unsigned w = level.getSize().x;
    const unsigned h = level.getSize().y;
    const auto rim = [&](unsigned px, unsigned py) {
        const sf::Color c = level.getPixel(px, py);
        const Hsv k = hsv(c);
        return (c.a >= 200 && k.h >= 170 && k.h <= 210 && k.s >= 0.4 && k.v >= 0.5) ||
               nearestDrawnSpike(px, py) <= kKillDisc + 0.5f;
    };
    int gaps = 0;
    int longest = 0;
    std::string first;
    // Each edge as a walk along it: the position's outer three pixels, inwards.
    const auto walk = [&](const char* name, unsigned n, auto pixel) {
        int run = 0;
        for (unsigned t = 0; t <= n; ++t) {
            bool whole = t < n;
            for (unsigned d = 0; d < 3 && whole; ++d) {
                const sf::Vector2u p = pixel(t, d);
                whole = rim(p.x, p.y);
            }
            if (!whole && t < n) {
                ++run;
            } else if (run > 0) {
                ++gaps;
                longest = std::max(longest, run);
                if (first.empty()) {
                    first = std::string(name) + " at " + std::to_string(t - run);
                }
                run = 0;
            }
        }
    };
    walk("top", w, [&](unsigned t, unsigned d) { return sf::Vector2u(t, d); });
    walk("floor", w, [&](unsigned t, unsigned d) { return sf::Vector2u(t, h - 1 - d); });
    walk("left", h, [&](unsigned t, unsigned d) { return sf::Vector2u(d, t); });
    walk("right", h, [&](unsigned t, unsigned d) { return sf::Vector2u(w - 1 - d, t); });
    std::cout << "rim: " << gaps << " gaps, the longest " << longest << " px"
              << (first.empty() ? "" : ", the first on the " + first) << "\n";
    EXPECT_EQ(gaps, 0);
}

// The rim is a line and its glow, nothing more: no mark stands on it that the README does not
// explain. Within 44 pixels of each side edge, nothing in the rim's bright cyan is more opaque
// than its glow, but the grid's crosses.
TEST(Art, TheRimCarriesNoMarks) {
    const sf::Image level = loadAsset(kNearBackgroundPath);
    const unsigned w = level.getSize().x;
    const unsigned h = level.getSize().y;
    const unsigned band = 44;
    int marks = 0;
    sf::Vector2u where;
    for (unsigned py = band; py + band < h; ++py) {
        for (unsigned px = 4; px < w - 4; ++px) {
            // The grid's crosses, at (50 + 100 k, 50 + 100 m), are fixed to the whole level.
            const unsigned gx = (px + 50) % 100;
            const unsigned gy = (py + 50) % 100;
            const bool onGrid = std::min(gx, 100 - gx) <= 6 && std::min(gy, 100 - gy) <= 6;
            const bool nearEdge = (px < band || px >= w - band) && !onGrid;
            const sf::Color c = level.getPixel(px, py);
            const Hsv k = hsv(c);
            if (nearEdge && c.a >= 150 && k.h >= 170 && k.h <= 210 && k.s >= 0.4 && k.v >= 0.6) {
                ++marks;
                where = {px, py};
            }
        }
    }
    std::cout << "marks on the side rims: " << marks << " pixels (last at " << where.x << ","
              << where.y << ")\n";
    EXPECT_EQ(marks, 0);
}

// The start pad is plain to see in the first frame: its ring stands at 3:1 or more against the
// lightest of the water around it (the brightest tenth of what lies 10 to 40 pixels outside it,
// spikes aside).
TEST(Art, TheStartPadStandsOutAgainstTheWater) {
    FrameDriver game;
    game.frame();
    const sf::Image shot = game.shot();
    const sf::Vector2f pad(kStartX, kStartY);
    const float radius = 56;
    std::vector<double> ring;
    std::vector<double> water;
    for (unsigned py = 0; py < kWindowHeight; ++py) {
        for (unsigned px = 0; px < kWindowWidth; ++px) {
            const sf::Vector2f p(px + 0.5f, py + 0.5f);
            const float d = distance(p, pad);
            const double l = luminance(shot.getPixel(px, py));
            if (std::fabs(d - radius) <= 1) {
                ring.push_back(l);
            } else if (d >= radius + 10 && d <= radius + 40 && px > 10 && py < kWindowHeight - 10 &&
                       nearestDrawnSpike(static_cast<unsigned>(p.x - xt),
                                         static_cast<unsigned>(p.y - yt)) > kSpikeRadius + 2) {
                water.push_back(l);
            }
        }
    }
    ASSERT_GT(ring.size(), 300u);
    ASSERT_GT(water.size(), 3000u);
    std::sort(ring.begin(), ring.end());
    std::sort(water.begin(), water.end());
    const double line = ring[ring.size() / 10];  // nine tenths of the ring at least this bright
    const double light = water[water.size() * 9 / 10];
    const double ratio = (line + 0.05) / (light + 0.05);
    std::cout << "start pad: ring " << line << " against water " << light << ", " << ratio
              << ":1\n";
    EXPECT_GE(ratio, 3.0);
}

// The chequered goal field covers every point where the bubble's centre can be when the goal
// test fires, and nothing else in the level looks like it. The goal test (after the scroll rules)
// wants yt > -38, xt < -670 and x > 570; the window bounds and the speed cap bound the rest.
TEST(Art, TheGoalFieldCoversTheWholeGoalRegion) {
    const sf::Image level = loadAsset(kNearBackgroundPath);
    const float step = static_cast<float>(kFastCap) + kVelocityStep;  // one frame's move, at most
    // The bubble's world centre: x right of 570 + 670 and at most (575 + step) - (-670 - step);
    // y at least the top bound less a move, less the top's overshoot of yt, and above 450 + 38.
    const int left = static_cast<int>(std::floor(kGoalX - kLowestXt));
    const int right = static_cast<int>(std::ceil(kRightBound + step - (kLowestXt - step)));
    const int top = static_cast<int>(std::floor(kTopBound - step - step));
    const int bottom = static_cast<int>(std::ceil(kScrollBottom - kGoalYt));
    ASSERT_EQ(left, 1240);
    ASSERT_EQ(bottom, 488);
    const auto neutral = [](const sf::Color& c) { return hsv(c).s <= 0.1; };
    int region = 0;
    int chequered = 0;
    int light = 0;
    for (int py = std::max(top, 0); py < bottom; ++py) {
        for (int px = left; px <= right; ++px) {
            const sf::Color c =
                level.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py));
            ++region;
            const double l = luminance(c);
            if (c.a >= 230 && ((neutral(c) && l >= 0.2) || l <= 0.01)) {
                ++chequered;
                light += l >= 0.2;
            }
        }
    }
    int lookalike = 0;
    for (unsigned py = 0; py < level.getSize().y; ++py) {
        for (unsigned px = 0; px < level.getSize().x; ++px) {
            const sf::Color c = level.getPixel(px, py);
            const bool inField =
                static_cast<int>(px) >= left - 2 && static_cast<int>(py) < bottom + 2;
            lookalike += !inField && c.a >= 128 && neutral(c) && luminance(c) >= 0.2;
        }
    }
    std::cout << "goal region x " << left << " to " << right << ", y " << top << " to " << bottom
              << ": " << chequered << " of " << region << " pixels chequered (" << light
              << " light); goal-like pixels outside it: " << lookalike << "\n";
    EXPECT_EQ(chequered, region);
    EXPECT_GT(light, region / 3);
    EXPECT_LT(light, region * 2 / 3);
    EXPECT_EQ(lookalike, 0);
}

// The level teaches its keys by the start pad: the legend lies in the first frame's view, off
// every kill disc, out of the bubble's way (its start and the lane it takes), and reads at 4.5:1
// or more against what is behind it in the first frame.
TEST(Art, TheKeyLegendByTheStartPadIsReadableAndOffTheKillDiscs) {
    const std::vector<sf::Vector2f> lane = laneOf("guided");
    const sf::Image level = loadAsset(kNearBackgroundPath);
    int ink = 0;
    float toSpike = 1e9f;
    float toLane = 1e9f;
    sf::Vector2u low(level.getSize());
    sf::Vector2u high(0, 0);
    for (unsigned py = 0; py < level.getSize().y; ++py) {
        for (unsigned px = 0; px < level.getSize().x; ++px) {
            if (!legendBlue(level.getPixel(px, py))) {
                continue;
            }
            ++ink;
            toSpike = std::min(toSpike, nearestDrawnSpike(px, py));
            toLane = std::min(toLane, distanceToLane(lane, sf::Vector2f(px + 0.5f, py + 0.5f)));
            low = {std::min(low.x, px), std::min(low.y, py)};
            high = {std::max(high.x, px), std::max(high.y, py)};
        }
    }
    std::cout << "legend: " << ink << " pixels in x " << low.x << " to " << high.x << ", y "
              << low.y << " to " << high.y << "; " << toSpike << " px from a spike's centre, "
              << toLane << " px from the lane\n";
    ASSERT_GT(ink, 1000);
    EXPECT_GT(toSpike, kKillDisc + 10);
    EXPECT_GT(toLane, kBubbleRadius + 2);
    // In the first frame the window shows the level from (0, 2100): the legend is all there.
    const sf::Vector2f view(-kStartXt, -kStartYt);
    ASSERT_LT(high.x, kWindowWidth);
    ASSERT_GE(low.y, static_cast<unsigned>(view.y));
    FrameDriver game;
    game.frame();
    const sf::Image shot = game.shot();
    std::vector<double> box;
    double brightest = 0;
    for (unsigned py = low.y; py <= high.y; ++py) {
        for (unsigned px = low.x; px <= high.x; ++px) {
            const double l = luminance(shot.getPixel(px, py - static_cast<unsigned>(view.y)));
            box.push_back(l);
            brightest = std::max(brightest, l);
        }
    }
    // The ink at its full strength against the middle of what lies around it.
    std::sort(box.begin(), box.end());
    const double background = box[box.size() / 2];
    const auto full = std::lower_bound(box.begin(), box.end(), 0.9 * brightest);
    const double ratio = (*full + 0.05) / (background + 0.05);
    std::cout << "legend in the first frame: ink " << *full << " on " << background << ", " << ratio
              << ":1\n";
    EXPECT_GE(ratio, 4.5);
}

// The spike is painted only where it kills. Drawn as the game draws it (the triangle with its
// texture, by the game's own shape, rotated), at every rotation and at places a fraction of a
// pixel apart, no pixel it paints lies more than 20.5 pixels from its centre (the kill disc's 20
// and half a pixel), and its middle, inside the triangle's sides, is painted whole.
TEST(Art, TheSpikeIsPaintedOnlyWithinItsKillDisc) {
    startState();
    sf::Texture claw;
    ASSERT_TRUE(claw.loadFromFile(kSpikeTexturePath));
    sf::RenderTexture target;
    const unsigned size = 64;
    ASSERT_TRUE(target.create(size, size));
    const int i = 1;
    float farthest = 0;
    int beyond = 0;
    int holes = 0;
    std::string where;
    for (int angle = 0; angle <= 360; ++angle) {
        for (const sf::Vector2f shift : {sf::Vector2f(0, 0), sf::Vector2f(0.25f, 0.5f),
                                         sf::Vector2f(0.5f, 0.75f), sf::Vector2f(0.75f, 0.25f)}) {
            rot[i] = angle;
            xt = shift.x;
            yt = shift.y;
            const sf::CircleShape shape = spikeShape(i, claw);
            const sf::Vector2f centre = shape.getPosition();
            const sf::Vector2f corner(std::floor(centre.x) - size / 2.0f,
                                      std::floor(centre.y) - size / 2.0f);
            target.setView(sf::View(sf::FloatRect(corner, sf::Vector2f(size, size))));
            target.clear(sf::Color::Transparent);
            target.draw(shape);
            target.display();
            const sf::Image shot = target.getTexture().copyToImage();
            for (unsigned py = 0; py < size; ++py) {
                for (unsigned px = 0; px < size; ++px) {
                    const float d = distance(corner + sf::Vector2f(px + 0.5f, py + 0.5f), centre);
                    const sf::Uint8 a = shot.getPixel(px, py).a;
                    if (a > 0 && d > farthest) {
                        farthest = d;
                        where = "rotation " + std::to_string(angle);
                    }
                    beyond += a > 0 && d > kKillDisc + 0.5f;
                    // The triangle's inscribed circle has a radius of 12.5.
                    holes += a < 255 && d < 10;
                }
            }
        }
    }
    std::cout << "spike drawn at 361 rotations: farthest painted pixel " << farthest
              << " px from its centre (" << where << "); " << beyond
              << " painted pixels beyond 20.5 px; " << holes << " holes in its middle\n";
    EXPECT_EQ(beyond, 0) << "farthest at " << where;
    EXPECT_EQ(holes, 0);
}

// The spike's texture as the triangle shows it (the image stretched over the triangle's bounding
// box): inside its pale band it is opaque and glows in saturated hot colours, brightest in the
// middle.
TEST(Art, TheSpikeGlowsHotWhereItKills) {
    const sf::Image claw = loadAsset(kSpikeTexturePath);
    const sf::CircleShape shape(kSpikeRadius, 3);
    const sf::FloatRect box = shape.getLocalBounds();
    const sf::Vector2f centre(kSpikeRadius, kSpikeRadius);
    const sf::Vector2u size = claw.getSize();
    double middleSum = 0;
    double outerSum = 0;
    int middleCount = 0;
    int outerCount = 0;
    double leastSaturation = 1;
    for (unsigned v = 0; v < size.y; ++v) {
        for (unsigned u = 0; u < size.x; ++u) {
            const sf::Color c = claw.getPixel(u, v);
            const sf::Vector2f p(box.left + (u + 0.5f) / size.x * box.width,
                                 box.top + (v + 0.5f) / size.y * box.height);
            // Distance inside the triangle, from its nearest side.
            float inside = 1e9f;
            for (std::size_t k = 0; k < 3; ++k) {
                const sf::Vector2f a = shape.getPoint(k);
                const sf::Vector2f e = shape.getPoint((k + 1) % 3) - a;
                inside = std::min(inside,
                                  (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / std::hypot(e.x, e.y));
            }
            const double r = distance(p, centre);
            if (inside < 4.0f || r > kKillDisc - 2) {
                continue;  // the pale band along the sides, and the cut at the disc
            }
            ASSERT_EQ(c.a, 255) << "a hole inside the spike at " << u << "," << v;
            const int hi = std::max({c.r, c.g, c.b});
            const int lo = std::min({c.r, c.g, c.b});
            leastSaturation = std::min(leastSaturation, (hi - lo) / static_cast<double>(hi));
            if (r <= 5) {
                middleSum += luminance(c);
                ++middleCount;
            } else if (r >= 12) {
                outerSum += luminance(c);
                ++outerCount;
            }
        }
    }
    ASSERT_GT(middleCount, 0);
    ASSERT_GT(outerCount, 0);
    const double middle = middleSum / middleCount;
    const double outer = outerSum / outerCount;
    std::cout << "spike texture: middle luminance " << middle << ", towards the disc's edge "
              << outer << ", least saturation " << leastSaturation << "\n";
    EXPECT_GT(middle, 1.5 * outer);
    EXPECT_GT(leastSaturation, 0.6);
}

// The idle marker is a ring with the moon on it: the middle, where the bubble is, stays clear.
TEST(Art, TheIdleMarkerLeavesTheBubbleVisible) {
    const sf::Image idle = loadAsset(kIdleTexturePath);
    const sf::Vector2u size = idle.getSize();
    const float m = size.x / 2.0f;
    int covered = 0;
    int ring = 0;
    int ringPainted = 0;
    for (unsigned v = 0; v < size.y; ++v) {
        for (unsigned u = 0; u < size.x; ++u) {
            const float r = std::hypot(u + 0.5f - m, v + 0.5f - m) / m;  // 1 at the rim
            const sf::Uint8 a = idle.getPixel(u, v).a;
            if (r < 0.55f) {
                covered += a > 0;
            } else if (r > 0.8f && r < 0.9f) {
                ++ring;
                ringPainted += a > 200;
            }
        }
    }
    EXPECT_EQ(covered, 0) << "texels painted over the middle of the bubble";
    EXPECT_GT(ringPainted, ring * 9 / 10);
}

}  // namespace
}  // namespace driftle
