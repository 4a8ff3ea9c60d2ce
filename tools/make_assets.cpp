// Paints the game's images: the two background layers, the spike texture, the idle marker and the
// desktop icon. Deterministic: the same files on every run and every machine.
//
// usage: make_assets OUTPUT_DIR [ICON_PATH]
#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;  // 0..1, straight (not premultiplied) alpha
};

// A float canvas with "over" blending; written out as 8-bit RGBA.
class Canvas {
public:
    Canvas(int w, int h, Rgba fill = {0, 0, 0, 0})
        : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, fill) {}

    int width() const { return w_; }
    int height() const { return h_; }

    void blend(int x, int y, Rgba c, float coverage = 1.0f) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) {
            return;
        }
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (a <= 0) {
            return;
        }
        Rgba& d = px_[static_cast<std::size_t>(y) * w_ + x];
        const float out = a + d.a * (1 - a);
        d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
        d.a = out;
    }

    // A disc with a soft edge (`soft` pixels wide) and an alpha that falls off towards the rim
    // when `falloff` is above 0.
    void disc(float cx, float cy, float radius, Rgba c, float soft = 1.0f, float falloff = 0.0f) {
        const int x0 = static_cast<int>(std::floor(cx - radius - soft));
        const int x1 = static_cast<int>(std::ceil(cx + radius + soft));
        const int y0 = static_cast<int>(std::floor(cy - radius - soft));
        const int y1 = static_cast<int>(std::ceil(cy + radius + soft));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                float cov = std::clamp((radius - d) / soft + 0.5f, 0.0f, 1.0f);
                if (falloff > 0) {
                    cov *= std::pow(std::clamp(1 - d / radius, 0.0f, 1.0f), falloff);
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
                const float t = std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f);
                const float d = std::hypot(px - t * vx, py - t * vy);
                blend(x, y, c, std::clamp(half - d + 0.5f, 0.0f, 1.0f));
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
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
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

// The level: 1270 by 2750, its top left the world origin. Mostly clear so the far layer shows.
bool paintNearLayer(const std::string& path) {
    const int w = 1270;
    const int h = 2750;
    Canvas c(w, h);
    const Rgba rim{0.55f, 0.95f, 1.0f, 1.0f};

    // Faint dots every 50 pixels give the eye something to follow while the world scrolls.
    for (int y = 25; y < h; y += 50) {
        for (int x = 25; x < w; x += 50) {
            const bool major = (x % 200 == 25) && (y % 200 == 25);
            c.disc(static_cast<float>(x), static_cast<float>(y), major ? 2.2f : 1.3f,
                   withAlpha(rim, major ? 0.35f : 0.18f));
        }
    }

    // The edges of the level: a bright rim with a glow fading inwards.
    for (int d = 0; d < 28; ++d) {
        const float a = d < 4 ? 0.85f : 0.32f * std::pow(1 - (d - 4) / 24.0f, 2.0f);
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

    // The start pad, around the bubble's first position.
    c.disc(150, 2700, 58, withAlpha({0.4f, 0.8f, 1.0f, 1}, 0.10f), 2);
    c.disc(150, 2700, 56, {0, 0, 0, 0});
    for (int k = 0; k < 24; k += 2) {
        const float a0 = k * 3.14159265f / 12;
        const float a1 = (k + 1) * 3.14159265f / 12;
        c.line(150 + 56 * std::cos(a0), 2700 + 56 * std::sin(a0), 150 + 56 * std::cos(a1),
               2700 + 56 * std::sin(a1), 3, withAlpha(rim, 0.55f));
    }

    // A warning along the unseen deadly line across the upper right part of the level.
    const Rgba danger{1.0f, 0.25f, 0.2f, 1.0f};
    for (float x = 770; x < 1262; x += 22) {
        c.line(x, 340, std::min(x + 11, 1262.0f), 340, 3, withAlpha(danger, 0.45f));
    }
    for (float x = 800; x < 1250; x += 88) {
        c.line(x - 8, 356, x, 348, 2.5f, withAlpha(danger, 0.5f));
        c.line(x, 348, x + 8, 356, 2.5f, withAlpha(danger, 0.5f));
    }

    // The goal: a chequered flag field in the top right corner, with a glow and arrows that
    // point into it.
    const Rgba gold{1.0f, 0.85f, 0.2f, 1.0f};
    for (int y = 0; y < 300; ++y) {
        for (int x = 1060; x < w; ++x) {
            const float d = std::hypot(static_cast<float>(w - x), static_cast<float>(y));
            const float glow = std::clamp(1 - d / 300.0f, 0.0f, 1.0f);
            c.blend(x, y, withAlpha(gold, 0.35f * glow * glow));
        }
    }
    const int cell = 20;
    for (int y = 28; y < 268; y += cell) {
        for (int x = 1170; x < w - 28; x += cell) {
            const bool light = ((x - 1170) / cell + (y - 28) / cell) % 2 == 0;
            c.rect(x, y, x + cell, y + cell,
                   light ? Rgba{1, 1, 1, 0.55f} : Rgba{0.05f, 0.05f, 0.08f, 0.55f});
        }
    }
    c.line(1170, 28, 1242, 28, 3, withAlpha(gold, 0.9f));
    c.line(1170, 268, 1242, 268, 3, withAlpha(gold, 0.9f));
    c.line(1170, 28, 1170, 268, 3, withAlpha(gold, 0.9f));
    for (int k = 0; k < 3; ++k) {
        const float ax = 1080.0f + 28 * k;
        const float ay = 200.0f - 40 * k;
        c.line(ax - 14, ay - 14, ax, ay, 5, withAlpha(gold, 0.8f));
        c.line(ax - 14, ay + 14, ax, ay, 5, withAlpha(gold, 0.8f));
    }
    return c.save(path);
}

// The far layer: the deep water the bubble rises through, darker below and lit from above.
bool paintFarLayer(const std::string& path) {
    const int w = 1100;
    const int h = 2150;
    const Rgba deep{0.04f, 0.09f, 0.24f, 1};
    const Rgba mid{0.07f, 0.27f, 0.46f, 1};
    const Rgba shallow{0.25f, 0.62f, 0.78f, 1};
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / (h - 1);  // 0 at the top, 1 at the bottom
        const Rgba row = t < 0.5f ? mix(shallow, mid, t / 0.5f) : mix(mid, deep, (t - 0.5f) / 0.5f);
        for (int x = 0; x < w; ++x) {
            c.blend(x, y, row);
        }
    }
    Random rnd(20261215u);
    // Light shafts from the surface.
    for (int k = 0; k < 7; ++k) {
        const float top = rnd.range(60, w - 60.0f);
        const float slant = rnd.range(0.25f, 0.45f);
        const float width = rnd.range(30, 80);
        for (int y = 0; y < 1100; ++y) {
            const float fade = 0.10f * (1 - y / 1100.0f);
            const float centre = top + slant * y;
            for (int x = static_cast<int>(centre - width); x <= static_cast<int>(centre + width);
                 ++x) {
                const float e = 1 - std::fabs(x - centre) / width;
                c.blend(x, y, {0.8f, 0.95f, 1.0f, fade * e * e});
            }
        }
    }
    // Rock silhouettes along both sides.
    for (int side = 0; side < 2; ++side) {
        float reach = 40;
        for (int y = 0; y < h; y += 4) {
            reach = std::clamp(reach + rnd.range(-6, 6), 15.0f, 120.0f);
            const float depth = static_cast<float>(y) / h;
            const Rgba rock = mix({0.10f, 0.28f, 0.38f, 1}, {0.01f, 0.03f, 0.08f, 1}, depth);
            for (int dy = 0; dy < 4; ++dy) {
                for (int d = 0; d < static_cast<int>(reach); ++d) {
                    const int x = side == 0 ? d : w - 1 - d;
                    c.blend(x, y + dy, withAlpha(rock, 0.8f));
                }
            }
        }
    }
    // Drifting specks and rising bubbles at several distances.
    for (int k = 0; k < 700; ++k) {
        const float x = rnd.range(0, static_cast<float>(w));
        const float y = rnd.range(0, static_cast<float>(h));
        const float r = rnd.range(0.6f, 2.2f);
        c.disc(x, y, r, {0.75f, 0.92f, 1.0f, rnd.range(0.15f, 0.5f)}, 1.2f);
    }
    for (int k = 0; k < 90; ++k) {
        const float x = rnd.range(40, w - 40.0f);
        const float y = rnd.range(0, static_cast<float>(h));
        const float r = rnd.range(4, 14);
        c.disc(x, y, r, {0.7f, 0.9f, 1.0f, 0.10f}, 1.5f);
        c.disc(x, y, r, {0, 0, 0, 0});
        c.line(x - r * 0.4f, y - r * 0.5f, x - r * 0.1f, y - r * 0.65f, 1.5f, {1, 1, 1, 0.35f});
        for (int a = 0; a < 36; ++a) {
            const float t0 = a * 6.2831853f / 36;
            const float t1 = (a + 1) * 6.2831853f / 36;
            c.line(x + r * std::cos(t0), y + r * std::sin(t0), x + r * std::cos(t1),
                   y + r * std::sin(t1), 1.2f, {0.8f, 0.95f, 1.0f, 0.30f});
        }
    }
    return c.save(path);
}

// The spike: the whole image is mapped onto the triangle's bounding box, apex at the top middle
// and the base along the bottom. Two shaded facets, a dark ridge and red-hot edges.
bool paintSpike(const std::string& path) {
    const int n = 128;
    Canvas c(n, n);
    const float apexX = n / 2.0f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float fx = x + 0.5f;
            const float fy = y + 0.5f;
            const float t = fy / n;  // 0 at the apex, 1 at the base
            const float halfWidth = t * n / 2.0f;
            const float side = (fx - apexX) / std::max(halfWidth, 0.5f);  // -1..1 across
            if (std::fabs(side) > 1.0f) {
                continue;
            }
            // Left facet catches the light, right one is in shade; both darken towards the base.
            const float light = side < 0 ? 0.95f - 0.45f * t : 0.42f - 0.22f * t;
            Rgba col{0.50f * light + 0.06f, 0.52f * light + 0.05f, 0.62f * light + 0.08f, 1};
            // Glowing red-hot flanks and base, and a white-hot tip.
            const float edge = (1 - std::fabs(side)) * halfWidth;  // pixels to the nearest flank
            const float rim = std::min(edge, n - fy);
            const float glow = std::clamp(1 - rim / 16.0f, 0.0f, 1.0f);
            col = mix(col, {1.0f, 0.12f + 0.45f * (1 - t), 0.05f, 1}, std::pow(glow, 1.6f));
            const float tip = std::clamp(1 - fy / 34.0f, 0.0f, 1.0f);
            col = mix(col, {1, 0.96f, 0.85f, 1}, tip * tip);
            // The ridge down the middle.
            col = mix(col, {0.04f, 0.02f, 0.03f, 1},
                      0.6f * std::clamp(1 - std::fabs(fx - apexX) / 2.5f, 0.0f, 1.0f) * t);
            c.blend(x, y, col);
        }
    }
    return c.save(path);
}

// The idle marker: a night-blue disc with a crescent moon and a trail of Zs.
bool paintIdle(const std::string& path) {
    const int n = 128;
    const float m = n / 2.0f;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - m, y + 0.5f - m) / m;
            if (d > 1.0f) {
                continue;
            }
            c.blend(x, y, mix({0.25f, 0.35f, 0.85f, 1}, {0.06f, 0.06f, 0.30f, 1}, d));
        }
    }
    const Rgba moon{1.0f, 0.88f, 0.35f, 1};
    c.disc(50, 70, 30, moon, 1.5f);
    c.disc(64, 58, 27, {0.16f, 0.22f, 0.62f, 1}, 1.5f);
    const Rgba white{1, 1, 1, 0.95f};
    const float sizes[3] = {18, 13, 9};
    const float px[3] = {68, 88, 101};
    const float py[3] = {68, 44, 26};
    for (int k = 0; k < 3; ++k) {
        const float s = sizes[k];
        const float x0 = px[k];
        const float y0 = py[k];
        const float width = 2.0f + s / 6;
        c.line(x0, y0, x0 + s, y0, width, white);
        c.line(x0 + s, y0, x0, y0 + s, width, white);
        c.line(x0, y0 + s, x0 + s, y0 + s, width, white);
    }
    c.disc(m, m, m - 1, {0, 0, 0, 0});
    return c.save(path);
}

// The desktop icon: the bubble rising past a spike against deep water.
bool paintIcon(const std::string& path) {
    const int n = 128;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // A rounded square.
            const float dx = std::max(std::fabs(x + 0.5f - 64) - 46, 0.0f);
            const float dy = std::max(std::fabs(y + 0.5f - 64) - 46, 0.0f);
            const float cov = std::clamp(16.5f - std::hypot(dx, dy), 0.0f, 1.0f);
            const Rgba bg = mix({0.25f, 0.62f, 0.78f, 1}, {0.02f, 0.06f, 0.18f, 1}, y / 127.0f);
            c.blend(x, y, bg, cov);
        }
    }
    // A spike in the lower right.
    for (int y = 0; y < 44; ++y) {
        const float half = y * 0.55f;
        for (int x = static_cast<int>(92 - half); x <= static_cast<int>(92 + half); ++x) {
            const bool lit = x < 92;
            c.blend(x, 70 + y, lit ? Rgba{0.55f, 0.57f, 0.65f, 1} : Rgba{0.22f, 0.23f, 0.3f, 1});
        }
    }
    c.line(92, 70, 92 - 0.55f * 43, 113, 2.5f, {1, 0.25f, 0.1f, 1});
    c.line(92, 70, 92 + 0.55f * 43, 113, 2.5f, {1, 0.25f, 0.1f, 1});
    // The bubble.
    c.disc(50, 52, 30, {0.98f, 0.98f, 0.98f, 0.63f}, 1.2f);
    for (int a = 0; a < 72; ++a) {
        const float t0 = a * 6.2831853f / 72;
        const float t1 = (a + 1) * 6.2831853f / 72;
        c.line(50 + 30 * std::cos(t0), 52 + 30 * std::sin(t0), 50 + 30 * std::cos(t1),
               52 + 30 * std::sin(t1), 2.5f, {1, 0, 0, 1});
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
