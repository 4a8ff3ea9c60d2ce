// The painter's canvas and the few drawing primitives its images are made of. Deterministic: the
// same bytes on every run and every machine. Only exactly rounded arithmetic goes into a pixel
// (+ - * / and sqrt, floor, ceil, lround), never a library's sin, cos, pow or hypot, whose last
// bit may differ from one C library to the next.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
    float r, g, b, a;  // 0..1, straight (not premultiplied) alpha
};

inline float length(float dx, float dy) {
    return std::sqrt(dx * dx + dy * dy);
}

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

inline Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

inline Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

// sin and cos of an angle given in turns, from a short series on a quarter turn: the same bits
// everywhere.
void sinCos(float turns, float& s, float& c);

// A float canvas with "over" blending; written out as 8-bit RGBA.
class Canvas {
public:
    Canvas(int w, int h, Rgba fill = {0, 0, 0, 0})
        : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, fill) {}

    int width() const { return w_; }
    int height() const { return h_; }
    Rgba& at(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    const Rgba& at(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }

    void blend(int x, int y, Rgba c, float coverage = 1.0f);

    // A disc with a soft edge (`soft` pixels wide); with `fade` its alpha falls off towards the
    // rim as the square of the distance left.
    void disc(float cx, float cy, float radius, Rgba c, float soft = 1.0f, bool fade = false);

    // A line of the given width with round ends and an anti-aliased edge.
    void line(float ax, float ay, float bx, float by, float width, Rgba c);

    void rect(int x0, int y0, int x1, int y1, Rgba c);

    // A rectangle with rounded corners (radius `round`), filled, anti-aliased.
    void roundedRect(float x0, float y0, float x1, float y1, float round, Rgba c);

    // The outline of the same rectangle, `width` pixels wide, inside its bounds.
    void roundedFrame(float x0, float y0, float x1, float y1, float round, float width, Rgba c);

    bool save(const std::string& path) const;

private:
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

}  // namespace art
