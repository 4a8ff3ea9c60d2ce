// The painted art reads: the spikes stand out against the water wherever the winning flight
// meets them, their texture glows where they kill, the level's marks keep out of the kill discs
// and follow a winning lane, the idle marker leaves the bubble visible, and the goal text fits.
// A few measurements on the shipped images (pliki/ of the build) and on drawn frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "frame_driver.h"

namespace driftle {
namespace {

using testing::FrameDriver;

// WCAG relative luminance of an sRGB colour.
double luminance(const sf::Color& c) {
    const auto channel = [](sf::Uint8 v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(const sf::Color& a, const sf::Color& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

float distance(sf::Vector2f a, sf::Vector2f b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

sf::Image loadAsset(const char* path) {
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(path)) << path;
    return image;
}

// What the winning flight shows, measured once and shared by the tests below.
struct FlightMeasures {
    double worstEdge = 1e9;          // lowest contrast of a spike's edge against the water
    std::string where;               // where that was
    int pairs = 0;                   // edge and water pairs measured
    int goalTextRight = -1;          // rightmost column of the goal text, once won
    std::vector<sf::Vector2f> lane;  // the bubble's world positions until the goal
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
        if (wygrana == 0) {
            m.lane.emplace_back(x - xt, y - yt);
        }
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

// The near layer paints nothing inside a drawn spike's kill disc; its green guide chevrons all
// lie on the lane of the winning flight; around the unseen line of spikes it shows nothing but
// the level's regular grid of crosses.
TEST(Art, TheLevelsMarksKeepOutOfTheKillDiscsAndFollowTheWinningLane) {
    const std::vector<sf::Vector2f>& lane = winningFlight().lane;
    ASSERT_GT(lane.size(), 1000u);
    const sf::Image level = loadAsset(kNearBackgroundPath);
    ASSERT_EQ(level.getSize(), sf::Vector2u(1270, 2750));
    const sf::Vector2u size = level.getSize();
    for (int i = 1; i <= kLastDrawnSpike; ++i) {
        int painted = 0;
        for (int py = cy[i] - 61; py <= cy[i] + 61; ++py) {
            for (int px = cx[i] - 61; px <= cx[i] + 61; ++px) {
                const bool inLevel = px >= 0 && py >= 0 && px < static_cast<int>(size.x) &&
                                     py < static_cast<int>(size.y);
                const sf::Vector2f pixelCentre(px + 0.5f, py + 0.5f);
                const sf::Vector2f spike(static_cast<float>(cx[i]), static_cast<float>(cy[i]));
                if (inLevel && distance(pixelCentre, spike) <= kHitDistance) {
                    painted +=
                        level.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py)).a > 0;
                }
            }
        }
        EXPECT_EQ(painted, 0) << "pixels painted in the kill disc of spike " << i;
    }
    int guide = 0;
    float farthest = 0;
    for (unsigned py = 0; py < size.y; ++py) {
        for (unsigned px = 0; px < size.x; ++px) {
            const sf::Color c = level.getPixel(px, py);
            if (c.a > 80 && c.g > 200 && c.r < 160 && c.b < 200) {
                ++guide;
                float nearest = 1e9f;
                for (const sf::Vector2f& p : lane) {
                    nearest = std::min(nearest, distance(p, sf::Vector2f(px + 0.5f, py + 0.5f)));
                }
                farthest = std::max(farthest, nearest);
            }
        }
    }
    std::cout << "guide marks: " << guide << " pixels, at most " << farthest
              << " px from the lane\n";
    EXPECT_GT(guide, 500);
    EXPECT_LT(farthest, 25.0f);
    // The unseen line runs at y = 340 from x = 796 to 1232.
    int stray = 0;
    for (unsigned py = 300; py < 380; ++py) {
        for (unsigned px = 760; px < 1242; ++px) {
            // Distance to the nearest cross, at (50 + 100 k, 50 + 100 m).
            const unsigned gx = (px + 50) % 100;
            const unsigned gy = (py + 50) % 100;
            const bool onGrid = std::min(gx, 100 - gx) <= 6 && std::min(gy, 100 - gy) <= 6;
            stray += level.getPixel(px, py).a > 0 && !onGrid;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels painted along the unseen line";
}

// The spike's texture as the triangle shows it (the image stretched over the triangle's bounding
// box): inside the pale band, the kill disc is bright and saturated, the tips beyond it darker.
TEST(Art, TheSpikeGlowsHottestWhereItKills) {
    const sf::Image claw = loadAsset(kSpikeTexturePath);
    const sf::CircleShape shape(kSpikeRadius, 3);
    const sf::FloatRect box = shape.getLocalBounds();
    const sf::Vector2f centre(kSpikeRadius, kSpikeRadius);
    const float killDisc = kHitDistance - kBubbleRadius;
    const sf::Vector2u size = claw.getSize();
    double discSum = 0;
    double tipSum = 0;
    int discCount = 0;
    int tipCount = 0;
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
            if (inside < 0.5f || (inside < 4.0f && r < killDisc + 2)) {
                continue;  // the triangle's edge, and the pale band along the sides
            }
            ASSERT_EQ(c.a, 255) << "a hole inside the spike at " << u << "," << v;
            const int hi = std::max({c.r, c.g, c.b});
            const int lo = std::min({c.r, c.g, c.b});
            leastSaturation = std::min(leastSaturation, (hi - lo) / static_cast<double>(hi));
            if (r <= killDisc - 1) {
                discSum += luminance(c);
                ++discCount;
            } else if (r >= killDisc + 1) {
                tipSum += luminance(c);
                ++tipCount;
            }
        }
    }
    ASSERT_GT(discCount, 0);
    ASSERT_GT(tipCount, 0);
    const double disc = discSum / discCount;
    const double tips = tipSum / tipCount;
    std::cout << "spike texture: kill disc luminance " << disc << ", tips " << tips
              << ", least saturation " << leastSaturation << "\n";
    EXPECT_GT(disc, 2 * tips);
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
