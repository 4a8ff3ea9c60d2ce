/*
 * Turns simple shapes into antialiased pixels on a float canvas and writes the result as an image.
 * Each shape scans a box of pixels, and all but the plain rectangle work out a coverage from the
 * distance between a pixel's centre and the shape's edge. Everything then goes through blend,
 * which clips to the canvas and composites over what is there, so later shapes cover earlier ones.
 * Saving reduces the floats to bytes.
 */
#include "canvas.h"

#include <SFML/Graphics/Image.hpp>

namespace art {

// The whole turns are dropped and the rest splits into a quadrant and an angle within it, so the
// series only handle a quarter turn. For 0.375 turns, the quadrant is 1 and a is about 0.785,
// giving s = ca = 0.707 and c = -sa = -0.707.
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

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    // Shapes rely on this test to run off the canvas, since at() checks no bounds.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) {
        return;
    }
    const float a = clamp01(c.a * coverage);
    // Leaving here also keeps out above zero for the divisions below.
    if (a <= 0) {
        return;
    }
    Rgba& d = at(x, y);
    // Dividing by the combined alpha keeps the colour straight: white at half coverage over a
    // clear pixel stays white with alpha 0.5. Alpha is stored last because the colour lines need
    // the old one.
    const float out = a + d.a * (1 - a);
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
}

void Canvas::disc(float cx, float cy, float radius, Rgba c, float soft, bool fade) {
    const int x0 = static_cast<int>(std::floor(cx - radius - soft));
    const int x1 = static_cast<int>(std::ceil(cx + radius + soft));
    const int y0 = static_cast<int>(std::floor(cy - radius - soft));
    const int y1 = static_cast<int>(std::ceil(cy + radius + soft));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = length(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage is one half at the radius itself. With radius 20 and soft 6 it is full up
            // to 17 and gone at 23. soft is a divisor, so it must be above zero.
            float cov = clamp01((radius - d) / soft + 0.5f);
            if (fade) {
                const float left = clamp01(1 - d / radius);
                cov *= left * left;
            }
            blend(x, y, c, cov);
        }
    }
}

void Canvas::line(float ax, float ay, float bx, float by, float width, Rgba c) {
    const float half = width / 2;
    const int x0 = static_cast<int>(std::floor(std::min(ax, bx) - half - 1));
    const int x1 = static_cast<int>(std::ceil(std::max(ax, bx) + half + 1));
    const int y0 = static_cast<int>(std::floor(std::min(ay, by) - half - 1));
    const int y1 = static_cast<int>(std::ceil(std::max(ay, by) + half + 1));
    const float vx = bx - ax;
    const float vy = by - ay;
    // The floor lets a line of no length come out as a round dot instead of dividing by zero.
    const float len2 = std::max(vx * vx + vy * vy, 1e-6f);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f - ax;
            const float py = y + 0.5f - ay;
            // Clamping to the segment makes pixels beyond an end measure to that end point, which
            // rounds the ends.
            const float t = clamp01((px * vx + py * vy) / len2);
            const float d = length(px - t * vx, py - t * vy);
            blend(x, y, c, clamp01(half - d + 0.5f));
        }
    }
}

// x1 and y1 are exclusive, so (2, 2, 5, 4) fills three by two pixels.
void Canvas::rect(int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            blend(x, y, c);
        }
    }
}

namespace {

// Signed distance from a pixel's centre to a rounded rectangle's edge, negative inside.
float roundedDistance(int x, int y, float x0, float y0, float x1, float y1, float round) {
    const float px = x + 0.5f;
    const float py = y + 0.5f;
    const float dx = std::max({x0 + round - px, px - (x1 - round), 0.0f});
    const float dy = std::max({y0 + round - py, py - (y1 - round), 0.0f});
    // Both are positive only in a corner's square, where the edge is an arc.
    if (dx > 0 && dy > 0) {
        return length(dx, dy) - round;
    }
    // Along a straight side: the distance to the nearest side.
    return std::max({x0 - px, px - x1, y0 - py, py - y1});
}

}  // namespace

void Canvas::roundedRect(float x0, float y0, float x1, float y1, float round, Rgba c) {
    // No margin is needed: a pixel outside these bounds has its centre at least 0.5 beyond the
    // edge, where coverage is zero.
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
            blend(x, y, c, clamp01(0.5f - roundedDistance(x, y, x0, y0, x1, y1, round)));
        }
    }
}

void Canvas::roundedFrame(float x0, float y0, float x1, float y1, float round, float width,
                          Rgba c) {
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
            const float d = roundedDistance(x, y, x0, y0, x1, y1, round);
            // The first term fades the outer edge, the second the inner one. With width 3, d =
            // -1.5 is fully covered and d = -3 half covered.
            blend(x, y, c, clamp01(std::min(0.5f - d, d + width + 0.5f)));
        }
    }
}

bool Canvas::save(const std::string& path) const {
    const auto toByte = [](float v) {
        // Clamping first keeps the value within a byte; 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255));
    };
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

}  // namespace art
