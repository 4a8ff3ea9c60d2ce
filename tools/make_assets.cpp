// Paints the game's images: the two background layers, the spike texture, the idle marker and the
// desktop icon. Deterministic: the same bytes on every run and every machine. Only exactly
// rounded arithmetic goes into a pixel (+ - * / and sqrt, floor, ceil, lround), never a library's
// sin, cos, pow or hypot, whose last bit may differ from one C library to the next.
//
// usage: make_assets OUTPUT_DIR [ICON_PATH]
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "scene.h"
#include "spike_pass.h"
#include "state.h"

namespace {

struct Rgba {
    float r, g, b, a;  // 0..1, straight (not premultiplied) alpha
};

float length(float dx, float dy) {
    return std::sqrt(dx * dx + dy * dy);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// sin and cos of an angle given in turns, from a short series on a quarter turn: the same bits
// everywhere.
void sinCos(float turns, float& s, float& c) {
    const float t = turns - std::floor(turns);
    const float q = std::floor(t * 4);
    const float a = (t * 4 - q) * 1.57079633f;
    const float a2 = a * a;
    const float sa = a * (1 - a2 / 6 * (1 - a2 / 20 * (1 - a2 / 42 * (1 - a2 / 72))));
    const float ca = 1 - a2 / 2 * (1 - a2 / 12 * (1 - a2 / 30 * (1 - a2 / 56 * (1 - a2 / 90))));
    const int quadrant = static_cast<int>(q);
    s = quadrant == 0 ? sa : quadrant == 1 ? ca : quadrant == 2 ? -sa : -ca;
    c = quadrant == 0 ? ca : quadrant == 1 ? -sa : quadrant == 2 ? -ca : sa;
}

// A float canvas with "over" blending; written out as 8-bit RGBA.
class Canvas {
public:
    Canvas(int w, int h, Rgba fill = {0, 0, 0, 0})
        : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, fill) {}

    int width() const { return w_; }
    int height() const { return h_; }
    Rgba& at(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }

    void blend(int x, int y, Rgba c, float coverage = 1.0f) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) {
            return;
        }
        const float a = clamp01(c.a * coverage);
        if (a <= 0) {
            return;
        }
        Rgba& d = at(x, y);
        const float out = a + d.a * (1 - a);
        d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
        d.a = out;
    }

    // A disc with a soft edge (`soft` pixels wide); with `fade` its alpha falls off towards the
    // rim as the square of the distance left.
    void disc(float cx, float cy, float radius, Rgba c, float soft = 1.0f, bool fade = false) {
        const int x0 = static_cast<int>(std::floor(cx - radius - soft));
        const int x1 = static_cast<int>(std::ceil(cx + radius + soft));
        const int y0 = static_cast<int>(std::floor(cy - radius - soft));
        const int y1 = static_cast<int>(std::ceil(cy + radius + soft));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float d = length(x + 0.5f - cx, y + 0.5f - cy);
                float cov = clamp01((radius - d) / soft + 0.5f);
                if (fade) {
                    const float left = clamp01(1 - d / radius);
                    cov *= left * left;
                }
                blend(x, y, c, cov);
            }
        }
    }

    // A line of the given width with round ends and an anti-aliased edge.
    void line(float ax, float ay, float bx, float by, float width, Rgba c) {
        const float half = width / 2;
        const int x0 = static_cast<int>(std::floor(std::min(ax, bx) - half - 1));
        const int x1 = static_cast<int>(std::ceil(std::max(ax, bx) + half + 1));
        const int y0 = static_cast<int>(std::floor(std::min(ay, by) - half - 1));
        const int y1 = static_cast<int>(std::ceil(std::max(ay, by) + half + 1));
        const float vx = bx - ax;
        const float vy = by - ay;
        const float len2 = std::max(vx * vx + vy * vy, 1e-6f);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f - ax;
                const float py = y + 0.5f - ay;
                const float t = clamp01((px * vx + py * vy) / len2);
                const float d = length(px - t * vx, py - t * vy);
                blend(x, y, c, clamp01(half - d + 0.5f));
            }
        }
    }

    void rect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                blend(x, y, c);
            }
        }
    }

    bool save(const std::string& path) const {
        std::vector<std::uint8_t> bytes(px_.size() * 4);
        for (std::size_t i = 0; i < px_.size(); ++i) {
            const Rgba& p = px_[i];
            bytes[i * 4 + 0] = toByte(p.r);
            bytes[i * 4 + 1] = toByte(p.g);
            bytes[i * 4 + 2] = toByte(p.b);
            bytes[i * 4 + 3] = toByte(p.a);
        }
        sf::Image image;
        image.create(static_cast<unsigned>(w_), static_cast<unsigned>(h_), bytes.data());
        return image.saveToFile(path);
    }

private:
    static std::uint8_t toByte(float v) {
        return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255));
    }

    int w_, h_;
    std::vector<Rgba> px_;
};

// A small fixed-seed generator so the art never changes between builds.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

// --- The near layer: the level itself, in world coordinates ---

constexpr int kLevelWidth = 1270;
constexpr int kLevelHeight = 2750;
// Nothing is painted within this distance (and one pixel more) of a drawn spike's centre: where
// the bubble's centre would die, the player sees only the spike and the water.
constexpr float kKillRadius = driftle::kHitDistance;

// Distance from a world point to the nearest drawn spike's centre.
float nearestDrawnSpike(float wx, float wy) {
    float best = 1e9f;
    for (int i = 1; i <= driftle::kLastDrawnSpike; ++i) {
        best = std::min(best, length(wx - static_cast<float>(driftle::cx[i]),
                                     wy - static_cast<float>(driftle::cy[i])));
    }
    return best;
}

// Guide chevrons along the lane of a winning flight: a point of the lane and the way it goes
// there (scaled by 100). Each lies at least 78 pixels from every spike's centre, so a chevron
// stays clear of the kill discs; the lane's tight squeezes have none.
struct Chevron {
    int x, y, dx, dy;
};
constexpr Chevron kGuide[] = {
    {219, 2631, 75, -66},  {323, 2589, 100, 0},   {460, 2529, 69, -73}, {500, 2449, -5, -100},
    {548, 2276, 70, -72},  {616, 2208, 71, -71},  {684, 2140, 71, -71}, {752, 2072, 71, -71},
    {820, 2004, 71, -71},  {888, 1936, 69, -73},  {933, 1856, 23, -97}, {944, 1762, 7, -100},
    {886, 1624, -63, -78}, {860, 1536, 5, -100},  {873, 1442, 11, -99}, {862, 1348, -8, -100},
    {874, 1254, 7, -100},  {816, 1046, -70, -71}, {747, 978, -71, -71}, {680, 910, -68, -74},
    {442, 744, -76, -65},  {274, 620, -65, -76},  {317, 444, 71, -71},  {385, 376, 71, -71},
    {455, 308, 72, -70},   {525, 241, 84, -54},   {621, 224, 100, -9},  {717, 221, 100, 1},
    {819, 210, 98, -17},   {915, 203, 100, 0},    {1011, 200, 99, 17},  {1103, 222, 99, -12},
};

// The level: mostly clear, so that the far layer shows through. Crisp small marks fixed to the
// level (crosses on a 100-pixel grid), its edges, the start pad, chevrons along a lane that
// wins, and the goal field.
bool paintNearLayer(const std::string& path) {
    const int w = kLevelWidth;
    const int h = kLevelHeight;
    Canvas c(w, h);
    const Rgba rim{0.55f, 0.95f, 1.0f, 1.0f};

    // Grid crosses: sharp and small, unlike the far layer's soft specks, so the two layers
    // visibly slide past each other.
    for (int gy = 50; gy < h; gy += 100) {
        for (int gx = 50; gx < w; gx += 100) {
            const float fx = static_cast<float>(gx);
            const float fy = static_cast<float>(gy);
            c.line(fx - 4, fy, fx + 4, fy, 1.5f, withAlpha(rim, 0.45f));
            c.line(fx, fy - 4, fx, fy + 4, 1.5f, withAlpha(rim, 0.45f));
        }
    }

    // The edges of the level: a bright rim with a glow fading inwards.
    for (int d = 0; d < 28; ++d) {
        const float fall = 1 - static_cast<float>(d - 4) / 24.0f;
        const float a = d < 4 ? 0.85f : 0.32f * fall * fall;
        const Rgba col = withAlpha(rim, a);
        c.rect(d, d, w - d, d + 1, col);
        c.rect(d, h - d - 1, w - d, h - d, col);
        c.rect(d, d + 1, d + 1, h - d - 1, col);
        c.rect(w - d - 1, d + 1, w - d, h - d - 1, col);
    }
    // Height marks on both side edges every 250 pixels.
    for (int y = 250; y < h; y += 250) {
        const float fy = static_cast<float>(y);
        c.line(4, fy, 40, fy, 3, withAlpha(rim, 0.7f));
        c.line(w - 41.0f, fy, w - 5.0f, fy, 3, withAlpha(rim, 0.7f));
    }

    // The start pad, around the bubble's first position: a dashed ring.
    c.disc(150, 2700, 58, withAlpha({0.4f, 0.8f, 1.0f, 1}, 0.10f), 2);
    c.disc(150, 2700, 56, {0, 0, 0, 0});
    for (int k = 0; k < 24; k += 2) {
        float s0 = 0;
        float c0 = 0;
        float s1 = 0;
        float c1 = 0;
        sinCos(static_cast<float>(k) / 24, s0, c0);
        sinCos(static_cast<float>(k + 1) / 24, s1, c1);
        c.line(150 + 56 * c0, 2700 + 56 * s0, 150 + 56 * c1, 2700 + 56 * s1, 3,
               withAlpha(rim, 0.55f));
    }

    // Chevrons along the lane, pointing the way.
    const Rgba mint{0.45f, 1.0f, 0.62f, 0.75f};
    for (const Chevron& g : kGuide) {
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
                c.line(backX, backY, tipX, tipY, 3, mint);
            }
        }
    }

    // The goal: a chequered field in the top right corner, in a golden glow that stays to the
    // right of the field's left side (and so out of the nearest spike's kill disc).
    const Rgba gold{1.0f, 0.85f, 0.2f, 1.0f};
    for (int y = 0; y < 330; ++y) {
        for (int x = 1176; x < w; ++x) {
            const float d = length(static_cast<float>(w - x), static_cast<float>(y) * 0.7f);
            const float glow = clamp01(1 - d / 200.0f) * clamp01((x - 1176) / 24.0f);
            c.blend(x, y, withAlpha(gold, 0.4f * glow * glow));
        }
    }
    const int left = 1176;
    const int right = w - 28;
    const int top = 28;
    const int bottom = 268;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool light = (row + col) % 2 == 0;
            c.rect(left + col * 22, top + row * 24, left + col * 22 + 22, top + row * 24 + 24,
                   light ? Rgba{1, 1, 1, 0.55f} : Rgba{0.05f, 0.05f, 0.08f, 0.55f});
        }
    }
    const float fl = static_cast<float>(left);
    c.line(fl, top, static_cast<float>(right), top, 3, withAlpha(gold, 0.9f));
    c.line(fl, bottom, static_cast<float>(right), bottom, 3, withAlpha(gold, 0.9f));
    c.line(fl, top, fl, bottom, 3, withAlpha(gold, 0.9f));

    // Clear the kill discs of the drawn spikes, with a short fade outside them.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba& p = c.at(x, y);
            if (p.a > 0) {
                const float d = nearestDrawnSpike(x + 0.5f, y + 0.5f);
                p.a *= clamp01((d - kKillRadius - 1) / 8);
            }
        }
    }
    return c.save(path);
}

// --- The far layer: deep water, seen at 0.7 times the scroll ---

// Dark and muted: drawn tinted to 150/255 of its values, it stays in a low band of brightness
// so that the spikes' pale edges stand out against it everywhere.
bool paintFarLayer(const std::string& path) {
    const int w = 1100;
    const int h = 2150;
    const Rgba deep{0.05f, 0.08f, 0.20f, 1};
    const Rgba mid{0.09f, 0.22f, 0.34f, 1};
    const Rgba shallow{0.22f, 0.44f, 0.50f, 1};
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / (h - 1);  // 0 at the top, 1 at the bottom
        const Rgba row = t < 0.5f ? mix(shallow, mid, t / 0.5f) : mix(mid, deep, (t - 0.5f) / 0.5f);
        for (int x = 0; x < w; ++x) {
            c.blend(x, y, row);
        }
    }
    Random rnd(20261215u);
    // Faint light shafts from the surface.
    for (int k = 0; k < 6; ++k) {
        const float top = rnd.range(60, w - 60.0f);
        const float slant = rnd.range(0.25f, 0.45f);
        const float width = rnd.range(40, 90);
        for (int y = 0; y < 1100; ++y) {
            const float fade = 0.07f * (1 - y / 1100.0f);
            const float centre = top + slant * y;
            for (int x = static_cast<int>(centre - width); x <= static_cast<int>(centre + width);
                 ++x) {
                const float e = 1 - std::fabs(x - centre) / width;
                c.blend(x, y, {0.7f, 0.85f, 0.9f, fade * e * e});
            }
        }
    }
    // Large soft silhouettes of distant rock and weed, darker than the water around them, spread
    // over the whole height (the middle of the level included), never as a strip at an edge.
    for (int k = 0; k < 13; ++k) {
        const float y = 100 + k * (h - 200.0f) / 12 + rnd.range(-60, 60);
        const float x = rnd.range(160, w - 160.0f);
        const float r = rnd.range(130, 210);
        const float depth = y / h;
        const Rgba shade = mix({0.05f, 0.14f, 0.20f, 1}, {0.01f, 0.03f, 0.09f, 1}, depth);
        // Each silhouette is a cluster of overlapping soft lobes.
        for (int lobe = 0; lobe < 6; ++lobe) {
            const float lx = x + rnd.range(-0.5f, 0.5f) * r;
            const float ly = y + rnd.range(-0.7f, 0.7f) * r;
            c.disc(lx, ly, r * rnd.range(0.6f, 0.9f), withAlpha(shade, 0.45f), 1.0f, true);
        }
    }
    // Soft round specks drifting at a distance: blurred, unlike the near layer's sharp crosses.
    for (int k = 0; k < 500; ++k) {
        const float x = rnd.range(0, static_cast<float>(w));
        const float y = rnd.range(0, static_cast<float>(h));
        const float r = rnd.range(3, 7);
        c.disc(x, y, r, {0.55f, 0.70f, 0.75f, rnd.range(0.25f, 0.5f)}, 1.0f, true);
    }
    return c.save(path);
}

// --- The spike ---

// The whole image is mapped onto the triangle's bounding box (a circle of radius 25 with three
// points: apex at the top middle, base along the bottom); its centre, where the spike's origin
// lies, is two thirds of the way down. The kill disc (the bubble's rim dies within 20 pixels of
// the centre) glows hottest; the tips beyond it are a dull crimson; a pale band runs round the
// edge so the spike stands out against any water.
bool paintSpike(const std::string& path) {
    const int n = 128;
    const float radius = driftle::kSpikeRadius;
    const float halfBase = radius * std::sqrt(3.0f) / 2;  // 21.65
    const float height = radius * 1.5f;                   // 37.5
    const float killDisc = driftle::kHitDistance - driftle::kBubbleRadius;
    const float band = 3.0f;
    // The triangle's corners in the shape's own pixels, and its centre.
    const float ax = radius;
    const float ay = 0;
    const float bx = radius + halfBase;
    const float by = height;
    const float cx0 = radius - halfBase;
    const float centreX = radius;
    const float centreY = radius;
    // Distance from a point to the side from (x1, y1) to (x2, y2), positive inside the triangle
    // (the corners go clockwise on the screen).
    const auto inside = [](float px, float py, float x1, float y1, float x2, float y2) {
        const float ex = x2 - x1;
        const float ey = y2 - y1;
        return (ex * (py - y1) - ey * (px - x1)) / length(ex, ey);
    };
    Canvas c(n, n);
    for (int v = 0; v < n; ++v) {
        for (int u = 0; u < n; ++u) {
            // The texel's centre in the shape's pixels.
            const float px = cx0 + (u + 0.5f) / n * (2 * halfBase);
            const float py = (v + 0.5f) / n * height;
            const float d1 = inside(px, py, ax, ay, bx, by);
            const float d2 = inside(px, py, bx, by, cx0, by);
            const float d3 = inside(px, py, cx0, by, ax, ay);
            const float edge = std::min({d1, d2, d3});
            if (edge < -0.5f) {
                continue;
            }
            const float r = length(px - centreX, py - centreY);
            // The band runs along the sides where they pass through the kill disc and fades out
            // towards the tips.
            const float bandHere = band * clamp01((killDisc + 1.5f - r) / 3);
            Rgba col;
            if (edge < bandHere) {
                col = {1.0f, 0.93f, 0.72f, 1};  // the pale band
            } else if (r <= killDisc) {
                // A golden core (kept apart from the texts' pure yellow), orange further out,
                // red-orange at the disc's rim.
                const float t = r / killDisc;
                col = t < 0.5f
                          ? mix({1.0f, 0.76f, 0.18f, 1}, {1.0f, 0.50f, 0.0f, 1}, t / 0.5f)
                          : mix({1.0f, 0.50f, 0.0f, 1}, {0.95f, 0.20f, 0.0f, 1}, (t - 0.5f) / 0.5f);
            } else {
                col = {0.80f, 0.08f, 0.22f, 1};  // the tips: quieter
            }
            c.blend(u, v, col, clamp01(edge + 0.5f));
        }
    }
    return c.save(path);
}

// --- The idle marker ---

// Laid over the bubble (a circle of radius 40, the image mapped onto its bounding square) and
// tinted by the bubble's translucent fill: a night-blue ring with a sleeping crescent moon and
// two small Zs on it, clear in the middle so that the bubble shows through. Everything outside
// the painted shapes is fully transparent.
bool paintIdle(const std::string& path) {
    const int n = 128;
    const float m = n / 2.0f;
    Canvas c(n, n);
    // The ring.
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float d = length(x + 0.5f - m, y + 0.5f - m);
            const float cov = clamp01(std::min(d - 45.0f, 62.5f - d) + 0.5f);
            c.blend(x, y, mix({0.30f, 0.40f, 0.95f, 1}, {0.10f, 0.12f, 0.45f, 1}, (d - 45) / 18),
                    cov);
        }
    }
    // The crescent: a disc less an offset disc, by coverage, so nothing but the moon is painted.
    const float moonX = 28;
    const float moonY = 28;
    const float moonR = 14;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float fx = x + 0.5f;
            const float fy = y + 0.5f;
            const float inMoon = clamp01(moonR - length(fx - moonX, fy - moonY) + 0.5f);
            const float inBite = clamp01(12.0f - length(fx - moonX - 6, fy - moonY + 4) + 0.5f);
            c.blend(x, y, {1.0f, 0.9f, 0.4f, 1}, inMoon * (1 - inBite));
        }
    }
    const Rgba white{1, 1, 1, 1};
    const float sizes[2] = {11, 8};
    const float px[2] = {82, 98};
    const float py[2] = {20, 32};
    for (int k = 0; k < 2; ++k) {
        const float s = sizes[k];
        const float x0 = px[k];
        const float y0 = py[k];
        const float width = 2.5f;
        c.line(x0, y0, x0 + s, y0, width, white);
        c.line(x0 + s, y0, x0, y0 + s, width, white);
        c.line(x0, y0 + s, x0 + s, y0 + s, width, white);
    }
    return c.save(path);
}

// --- The desktop icon: the bubble rising past a spike against deep water ---

bool paintIcon(const std::string& path) {
    const int n = 128;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // A rounded square.
            const float dx = std::max(std::fabs(x + 0.5f - 64) - 46, 0.0f);
            const float dy = std::max(std::fabs(y + 0.5f - 64) - 46, 0.0f);
            const float cov = clamp01(16.5f - length(dx, dy));
            const Rgba bg = mix({0.22f, 0.44f, 0.50f, 1}, {0.03f, 0.06f, 0.18f, 1}, y / 127.0f);
            c.blend(x, y, bg, cov);
        }
    }
    // A spike in the lower right: pale edge, hot middle.
    for (int y = 0; y < 44; ++y) {
        const float half = y * 0.58f;
        for (int x = static_cast<int>(92 - half); x <= static_cast<int>(92 + half); ++x) {
            const float edge = std::min(half - std::fabs(x + 0.5f - 92), 43.0f - y);
            const float r = length(x + 0.5f - 92, y - 29.0f) / 14;
            const Rgba hot = mix({1.0f, 0.86f, 0.18f, 1}, {1.0f, 0.42f, 0.0f, 1}, clamp01(r * r));
            c.blend(x, 70 + y,
                    edge < 3 ? Rgba{1.0f, 0.93f, 0.72f, 1}
                             : (r <= 1 ? hot : Rgba{0.62f, 0.04f, 0.10f, 1}));
        }
    }
    // The bubble.
    c.disc(50, 52, 30, {0.98f, 0.98f, 0.98f, 0.63f}, 1.2f);
    for (int y = 20; y < 84; ++y) {
        for (int x = 18; x < 82; ++x) {
            const float d = length(x + 0.5f - 50, y + 0.5f - 52);
            c.blend(x, y, {1, 0, 0, 1}, clamp01(1.25f - std::fabs(d - 30)));
        }
    }
    c.line(36, 40, 44, 34, 4, {1, 1, 1, 0.9f});
    return c.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_assets OUTPUT_DIR [ICON_PATH]\n");
        return 2;
    }
    // The spike field of the level, for the near layer's clear kill discs.
    driftle::wall();
    const std::string dir = argv[1];
    bool ok = paintNearLayer(dir + "/tlo1.png") && paintFarLayer(dir + "/tlo2.png") &&
              paintSpike(dir + "/claw.png") && paintIdle(dir + "/bezczynny.png");
    if (ok && argc > 2) {
        ok = paintIcon(argv[2]);
    }
    if (!ok) {
        std::fprintf(stderr, "make_assets: could not write the images\n");
        return 1;
    }
    return 0;
}
