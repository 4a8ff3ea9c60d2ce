// The near layer: the level itself, in world coordinates, drawn under the bubble and the spikes.
#include "art.h"
#include "sim/motion.h"
#include "sim/spikes.h"
#include "sim/state.h"
#include "window/scene.h"

namespace art {

namespace {

constexpr int kLevelWidth = 1270;
constexpr int kLevelHeight = 2750;
// The bubble's rim dies on touching this disc around a spike's centre.
constexpr float kKillDisc = driftle::kHitDistance - driftle::kBubbleRadius;

// The cool colours of everything that does not hurt. None is brighter than 0.34 in luminance:
// the spikes' hot middle (0.57 within 5 pixels of the centre, 0.62 at its core) outshines them
// all.
constexpr Rgba kRim{0.25f, 0.63f, 0.75f, 1};       // the level's edges
constexpr Rgba kPad{0.30f, 0.665f, 0.74f, 1};      // the start pad, the brightest of them
constexpr Rgba kGrid{0.28f, 0.48f, 0.68f, 0.5f};   // the crosses fixed to the level
constexpr Rgba kGuide{0.28f, 0.66f, 0.46f, 0.9f};  // the chevrons along the widest lane
constexpr Rgba kLegend{0.50f, 0.62f, 0.72f, 1};    // the key legend, on its slab
constexpr Rgba kGoalLight{0.60f, 0.60f, 0.60f, 1};
constexpr Rgba kGoalDark{0.04f, 0.04f, 0.04f, 1};
constexpr Rgba kNearRock{0.015f, 0.025f, 0.04f, 1};
constexpr Rgba kNearRockFace{0.07f, 0.11f, 0.15f, 1};  // the rock's rounded face near its edge
constexpr Rgba kNearRockEdge{0.18f, 0.28f, 0.34f, 1};

// The goal. The goal test fires after the scroll rules when yt > -38, xt < -670 and x > 570. So
// the bubble's centre, at world (x - xt, y - yt), is then:
// - right of world x 1240 (570 + 670), and left of 1257.2: before the move x is held at 575 at
//   most, the move adds at most 6.1, and the right scroll has left xt above -676.1;
// - above world y 488: with yt in (-38, 0) the top and bottom rules keep y within [200, 450],
//   so y - yt < 488; with yt in [0, 6.1) y may rise to 18.9 but no further than 450 down.
// The field therefore covers every world point right of 1240 and above 488, up to the level's
// top and right edges, and nothing else in the level is chequered.
constexpr int kGoalLeft = static_cast<int>(driftle::kGoalX - driftle::kLowestXt);         // 1240
constexpr int kGoalBottom = static_cast<int>(driftle::kScrollBottom - driftle::kGoalYt);  // 488
constexpr int kChequer = 13;

// The width of the rim's bright line and of its glow, inwards from the level's edges.
constexpr int kRimLine = 4;
constexpr int kRimGlow = 28;

// The start pad: where the bubble starts.
constexpr float kPadX = driftle::kStartX;
constexpr float kPadY = driftle::kStartY - driftle::kStartYt;  // 2700
constexpr float kPadRadius = 56;

// The legend's slab, right of the first spike, below the start's lane, in the first frame's view;
// its corners rounded wide, so that the guided flight passes its top left corner clear of it.
constexpr float kSlabLeft = 458;
constexpr float kSlabTop = 2606;
constexpr float kSlabRight = 598;
constexpr float kSlabBottom = 2742;
constexpr float kSlabRound = 20;

// Guide chevrons along the widest lane, where the guided flight (demos/guided.demo) goes: a point
// of its way and the way it goes there (scaled by 100), every 90 pixels, as tools/widest_lane
// prints them. Each whole chevron keeps at least 13 pixels of room from every kill zone, the
// unseen line's included (its point 85.5 pixels from every spike's centre), so that a bubble
// centred on one is never near death; the lane's squeezes have none.
struct Chevron {
    int x, y, dx, dy;
};
// clang-format off
constexpr Chevron kGuides[] = {
    {185, 2666, 72, -69}, {315, 2606, 98, -18}, {466, 2525, 23, -97}, {444, 2439, -63, -78},
    {357, 2345, -65, -76}, {294, 2241, -46, -89}, {243, 2164, -61, -80}, {182, 2090, -67, -74},
    {118, 2024, -71, -71}, {52, 1963, -77, -64}, {31, 1887, 33, -94}, {161, 1813, 100, 1},
    {254, 1827, 97, 23}, {343, 1842, 100, 5}, {437, 1846, 97, 24}, {602, 1889, 100, 1},
    {752, 1891, 100, 6}, {900, 1837, 70, -71}, {946, 1760, 31, -95}, {959, 1670, -8, -100},
    {910, 1600, -95, -31}, {816, 1602, -100, 7}, {723, 1605, -100, 1}, {633, 1605, -100, -2},
    {537, 1608, -99, 11}, {358, 1568, -67, -74}, {324, 1484, -14, -99}, {320, 1391, 3, -100},
    {297, 1304, -53, -85}, {238, 1231, -67, -75}, {173, 1161, -69, -73}, {55, 1003, -18, -98},
    {97, 934, 94, -33}, {191, 927, 100, 0}, {284, 927, 100, -3}, {410, 943, 94, 33},
    {569, 957, 100, -10}, {659, 954, 100, -2}, {749, 955, 100, 1}, {835, 934, 84, -55},
    {908, 875, 75, -67}, {975, 810, 66, -75}, {1064, 653, 33, -94}, {1083, 564, 1, -100},
    {1043, 483, -77, -64}, {956, 452, -100, -8}, {864, 452, -99, -14}, {683, 475, -68, 73},
    {575, 604, -74, 67}, {432, 716, -97, 26}, {307, 687, -80, -61}, {243, 620, -60, -80},
    {193, 539, -44, -90}, {175, 377, 49, -87}, {249, 326, 98, -20}, {342, 324, 100, 4},
    {431, 311, 91, -41}, {512, 268, 93, -38}, {600, 247, 99, -13}, {690, 237, 100, -9},
    {780, 229, 100, -6}, {870, 231, 100, 3}, {960, 234, 100, 1}, {1050, 236, 100, 2},
    {1141, 231, 99, -11},
};
// clang-format on

// Dark rock outcrops at the level's edges, fixed to the level: they pass the far layer's rocks at
// full scroll speed, so the two layers visibly part. Each lobe is a disc (centre, radius); a run
// of lobes up to an end marker {0, 0, 0} makes one outcrop. Every lobe keeps 32 pixels from
// every drawn spike's centre, 48 from the bubble's centre along the guided flight (so the bubble
// never overlaps one there) and out of the goal field.
struct Lobe {
    int x, y, r;
};
// clang-format off
constexpr Lobe kOutcrops[] = {
    // Left side, the upper field.
    {-50, 300, 109}, {-60, 352, 103}, {-60, 394, 106}, {-60, 445, 103}, {-40, 501, 102},
    {-50, 543, 126}, {-40, 585, 105}, {-50, 642, 103}, {-40, 700, 94}, {0, 0, 0},
    // Left side, the middle.
    {-60, 1285, 103}, {-60, 1326, 137}, {-40, 1378, 114}, {-60, 1419, 107}, {0, 0, 0},
    // Left side, above the start.
    {-40, 2101, 115}, {-60, 2159, 112},
    {-40, 2210, 135}, {-60, 2252, 103}, {-40, 2311, 131}, {-50, 2368, 123}, {0, 0, 0},
    // Right side, below the goal.
    {1320, 594, 96}, {1310, 641, 136}, {1310, 688, 136}, {1330, 737, 131}, {1330, 787, 128},
    {1330, 836, 104}, {1330, 879, 126}, {1320, 924, 99}, {0, 0, 0},
    // Right side, the middle.
    {1320, 1295, 93}, {1330, 1337, 132}, {1320, 1387, 144}, {1330, 1438, 131}, {1320, 1496, 104},
    {1320, 1538, 130}, {1310, 1580, 146}, {1330, 1629, 136}, {1320, 1683, 145},
    {1330, 1735, 122}, {1320, 1775, 122}, {0, 0, 0},
    // The bottom right corner: the right side and the floor.
    {1330, 2160, 107}, {1310, 2215, 113}, {1310, 2264, 147}, {1320, 2311, 125},
    {1310, 2366, 110}, {1320, 2420, 135}, {1310, 2468, 127}, {1320, 2525, 145},
    {1320, 2578, 143}, {1310, 2630, 109}, {1310, 2672, 109}, {1330, 2719, 114},
    {1188, 2800, 110}, {1142, 2790, 104}, {1101, 2810, 125}, {1046, 2800, 106}, {994, 2800, 125},
    {937, 2800, 149}, {896, 2810, 141}, {840, 2800, 108}, {782, 2800, 139}, {725, 2790, 126},
    {685, 2800, 118}, {640, 2800, 137}, {0, 0, 0},
    // The ceiling, top left.
    {170, -50, 138}, {211, -40, 100}, {269, -40, 134}, {312, -50, 139}, {352, -40, 113},
    {411, -50, 109}, {0, 0, 0},
};
// clang-format on

// Distance from a world point to the nearest drawn spike's centre.
float nearestDrawnSpike(float wx, float wy) {
    float best = 1e9f;
    for (int i = 1; i <= driftle::kLastDrawnSpike; ++i) {
        best = std::min(best, length(wx - static_cast<float>(driftle::cx[i]),
                                     wy - static_cast<float>(driftle::cy[i])));
    }
    return best;
}

// One outcrop: the union of its lobes, solid and near black inside, its face lighter towards a
// thin cool edge, so it reads as rock standing near and not as a hole.
void outcrop(Canvas& c, const Lobe* first, const Lobe* last) {
    int x0 = c.width();
    int y0 = c.height();
    int x1 = 0;
    int y1 = 0;
    for (const Lobe* l = first; l != last; ++l) {
        x0 = std::max(0, std::min(x0, l->x - l->r - 1));
        y0 = std::max(0, std::min(y0, l->y - l->r - 1));
        x1 = std::min(c.width(), std::max(x1, l->x + l->r + 2));
        y1 = std::min(c.height(), std::max(y1, l->y + l->r + 2));
    }
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float d = 1e9f;  // signed distance to the union's edge, negative inside
            for (const Lobe* l = first; l != last; ++l) {
                d = std::min(d, length(x + 0.5f - static_cast<float>(l->x),
                                       y + 0.5f - static_cast<float>(l->y)) -
                                    static_cast<float>(l->r));
            }
            if (d < 1) {
                const float depth = clamp01((-d - 1.5f) / 24);
                const Rgba face = mix(kNearRockFace, kNearRock, depth * (2 - depth));
                const Rgba col = mix(kNearRockEdge, face, clamp01(-d - 1));
                c.blend(x, y, col, clamp01(0.5f - d));
            }
        }
    }
}

void paintOutcrops(Canvas& c) {
    const Lobe* first = std::begin(kOutcrops);
    for (const Lobe* l = first; l != std::end(kOutcrops); ++l) {
        if (l->r == 0) {
            outcrop(c, first, l);
            first = l + 1;
        }
    }
}

// Grid crosses on a 100-pixel grid: sharp and small, unlike the far layer's soft specks. None
// near a spike, on the goal field or on the legend's slab.
void paintGrid(Canvas& c) {
    for (int gy = 50; gy < kLevelHeight; gy += 100) {
        for (int gx = 50; gx < kLevelWidth; gx += 100) {
            const float fx = static_cast<float>(gx);
            const float fy = static_cast<float>(gy);
            const bool onGoal = gx > kGoalLeft - 10 && gy < kGoalBottom + 10;
            const bool onSlab = fx > kSlabLeft - 10 && fx < kSlabRight + 10 && fy > kSlabTop - 10 &&
                                fy < kSlabBottom + 10;
            if (onGoal || onSlab || nearestDrawnSpike(fx, fy) < 32) {
                continue;
            }
            c.line(fx - 4, fy, fx + 4, fy, 1.5f, kGrid);
            c.line(fx, fy - 4, fx, fy + 4, 1.5f, kGrid);
        }
    }
}

// The rim's glow, fading inwards from the edges; its bright line comes last, over everything but
// the spikes' discs, so that it runs unbroken round the whole level.
void paintRimGlow(Canvas& c) {
    const int w = kLevelWidth;
    const int h = kLevelHeight;
    for (int d = kRimLine; d < kRimGlow; ++d) {
        const float fall = 1 - static_cast<float>(d - kRimLine) / (kRimGlow - kRimLine);
        const Rgba col = withAlpha(kRim, 0.30f * fall * fall);
        c.rect(d, d, w - d, d + 1, col);
        c.rect(d, h - d - 1, w - d, h - d, col);
        c.rect(d, d + 1, d + 1, h - d - 1, col);
        c.rect(w - d - 1, d + 1, w - d, h - d - 1, col);
    }
}

void paintRimLine(Canvas& c) {
    const int w = kLevelWidth;
    const int h = kLevelHeight;
    c.rect(0, 0, w, kRimLine, kRim);
    c.rect(0, h - kRimLine, w, h, kRim);
    c.rect(0, kRimLine, kRimLine, h - kRimLine, kRim);
    c.rect(w - kRimLine, kRimLine, w, h - kRimLine, kRim);
}

// The start pad, around the bubble's first position: a solid pale ring, as bright as the level's
// marks may be, so that it stands at more than 3:1 against the water around it, with a dark line
// either side that keeps it clear of the far layer's specks.
void paintStartPad(Canvas& c) {
    const float ring = 2.5f;  // half its width
    for (int y = static_cast<int>(kPadY - kPadRadius) - 8; y <= kPadY + kPadRadius + 8; ++y) {
        for (int x = static_cast<int>(kPadX - kPadRadius) - 8; x <= kPadX + kPadRadius + 8; ++x) {
            const float off = std::fabs(length(x + 0.5f - kPadX, y + 0.5f - kPadY) - kPadRadius);
            c.blend(x, y, kNearRock, 0.8f * clamp01(ring + 2.5f - off));
            c.blend(x, y, kPad, clamp01(ring + 0.5f - off));
        }
    }
}

void paintGuides(Canvas& c) {
    for (const Chevron& g : kGuides) {
        const float n = length(static_cast<float>(g.dx), static_cast<float>(g.dy));
        const float ux = static_cast<float>(g.dx) / n;
        const float uy = static_cast<float>(g.dy) / n;
        // Two chevrons, one behind the other.
        for (int k = 0; k < 2; ++k) {
            const float tipX = static_cast<float>(g.x) + static_cast<float>(7 - 8 * k) * ux;
            const float tipY = static_cast<float>(g.y) + static_cast<float>(7 - 8 * k) * uy;
            for (int side = -1; side <= 1; side += 2) {
                const float backX = tipX - 7 * ux - static_cast<float>(side) * 6 * uy;
                const float backY = tipY - 7 * uy + static_cast<float>(side) * 6 * ux;
                c.line(backX, backY, tipX, tipY, 3, kGuide);
            }
        }
    }
}

// A key cap: a rounded frame with a label or an arrow in it. Returns its right end.
constexpr float kCap = 16;

float keyCap(Canvas& c, Font& font, float x, float top, const std::u32string& label) {
    const unsigned size = 11;
    const float w = std::max(kCap, static_cast<float>(font.width(label, size)) + 7);
    c.roundedFrame(x, top, x + w, top + kCap, 3, 1.5f, kLegend);
    const int textX = static_cast<int>(x + (w - static_cast<float>(font.width(label, size))) / 2);
    font.draw(c, textX, static_cast<int>(top) + 12, label, size, kLegend);
    return x + w;
}

// An arrow key: the cap with an arrow pointing (dx, dy).
void arrowCap(Canvas& c, float x, float top, float dx, float dy) {
    c.roundedFrame(x, top, x + kCap, top + kCap, 3, 1.5f, kLegend);
    const float mx = x + kCap / 2;
    const float my = top + kCap / 2;
    const float tipX = mx + 4 * dx;
    const float tipY = my + 4 * dy;
    c.line(mx - 4 * dx, my - 4 * dy, tipX, tipY, 1.6f, kLegend);
    c.line(tipX, tipY, tipX - 3 * dx - 3 * dy, tipY - 3 * dy + 3 * dx, 1.6f, kLegend);
    c.line(tipX, tipY, tipX - 3 * dx + 3 * dy, tipY - 3 * dy - 3 * dx, 1.6f, kLegend);
}

// One entry of the legend: a key and its word. Returns the right end.
float entry(Canvas& c, Font& font, float x, float top, const std::u32string& key,
            const std::u32string& word) {
    const float right = keyCap(c, font, x, top, key);
    return right + 4 +
           static_cast<float>(font.draw(c, static_cast<int>(right) + 4, static_cast<int>(top) + 12,
                                        word, 12, kLegend));
}

// The keys, taught where every run starts: on a dark slab by the start pad, inside the first
// frame's view, off every spike's kill disc and below the lane the bubble takes from the pad.
void paintLegend(Canvas& c, Font& font) {
    c.roundedRect(kSlabLeft, kSlabTop, kSlabRight, kSlabBottom, kSlabRound, kNearRock);
    c.roundedFrame(kSlabLeft, kSlabTop, kSlabRight, kSlabBottom, kSlabRound, 1.5f, kNearRockEdge);
    const float x = kSlabLeft + 8;
    const float column = kSlabLeft + 76;
    float top = kSlabTop + 8;
    // The arrows: steer.
    arrowCap(c, x + kCap + 2, top, 0, -1);
    arrowCap(c, x, top + kCap + 2, -1, 0);
    arrowCap(c, x + kCap + 2, top + kCap + 2, 0, 1);
    arrowCap(c, x + 2 * (kCap + 2), top + kCap + 2, 1, 0);
    font.draw(c, static_cast<int>(x + 3 * (kCap + 2) + 6), static_cast<int>(top) + 30, U"steer", 13,
              kLegend);
    top += 2 * kCap + 10;
    const struct {
        const char32_t* key;
        const char32_t* word;
    } rows[][2] = {
        {{U"P", U"pause"}, {U"R", U"restart"}},
        {{U"S", U"save"}, {U"L", U"load"}},
        {{U"V", U"speed 6/1"}, {nullptr, nullptr}},
        {{U"D", U"where"}, {U"Esc", U"quit"}},
    };
    for (const auto& row : rows) {
        entry(c, font, x, top, row[0].key, row[0].word);
        if (row[1].key != nullptr) {
            entry(c, font, column, top, row[1].key, row[1].word);
        }
        top += kCap + 5;
    }
}

// The goal field: a chequer on every world point where the goal test can fire, from the level's
// top down to its bottom edge at 488 and from 1240 to the rim.
void paintGoal(Canvas& c) {
    for (int y = 0; y < kGoalBottom; ++y) {
        const int row = (kGoalBottom - 1 - y) / kChequer;
        for (int x = kGoalLeft; x < kLevelWidth; ++x) {
            const int col = (x - kGoalLeft) / kChequer;
            c.blend(x, y, (row + col) % 2 == 0 ? kGoalLight : kGoalDark);
        }
    }
}

// Each drawn spike's kill disc, painted whole as part of the hazard: an ember glow in the
// spikes' hot colours, opaque, with a bright ring whose outer edge lies exactly where the
// bubble's rim dies. The triangle stands on it, cut off just inside the ring: nothing of the
// spike reaches beyond where it kills.
// The ember is dark enough that the spike's pale band keeps more than 4.5:1 against it, and the
// ring stays in the disc's last pixel, beyond where the band's outside can show.
void paintKillDiscs(Canvas& c) {
    const Rgba emberCore{0.55f, 0.07f, 0.03f, 1};
    const Rgba emberOuter{0.74f, 0.17f, 0.04f, 1};
    const Rgba ring{1.0f, 0.58f, 0.10f, 1};
    const float ringFrom = kKillDisc - 0.6f;
    for (int i = 1; i <= driftle::kLastDrawnSpike; ++i) {
        const float sx = static_cast<float>(driftle::cx[i]);
        const float sy = static_cast<float>(driftle::cy[i]);
        const int r = static_cast<int>(kKillDisc) + 2;
        for (int y = driftle::cy[i] - r; y <= driftle::cy[i] + r; ++y) {
            for (int x = driftle::cx[i] - r; x <= driftle::cx[i] + r; ++x) {
                const float d = length(x + 0.5f - sx, y + 0.5f - sy);
                const Rgba ember = mix(emberCore, emberOuter, clamp01(d / ringFrom));
                const Rgba col = mix(ember, ring, clamp01(d - ringFrom + 0.5f));
                c.blend(x, y, col, clamp01(kKillDisc - d + 0.5f));
            }
        }
    }
}

}  // namespace

bool paintNearLayer(const std::string& path, Font& font) {
    Canvas c(kLevelWidth, kLevelHeight);
    paintGrid(c);
    paintRimGlow(c);
    paintOutcrops(c);
    paintStartPad(c);
    paintGuides(c);
    paintLegend(c, font);
    paintGoal(c);
    paintRimLine(c);
    paintKillDiscs(c);
    return c.save(path);
}

}  // namespace art
