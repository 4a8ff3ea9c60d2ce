// The small images: the spike's texture, the idle marker and the desktop icon.
#include "art.h"
#include "window/draw.h"
#include "window/scene.h"

namespace art {

Rgba hotColour(float t) {
    if (t < 0.5f) {
        const float s = t / 0.5f;
        return mix(kHotCore, kHotOrange, s * s);
    }
    return mix(kHotOrange, kHotRim, (t - 0.5f) / 0.5f);
}

// --- The spike ---

// The whole image is mapped onto the triangle's bounding box (a circle of radius 25 with three
// points: apex at the top middle, base along the bottom); its centre, where the spike's origin
// lies, is two thirds of the way down. The spike is painted only where it kills: the triangle is
// cut off at the kill disc (the bubble's rim dies within 20 pixels of the centre), just inside
// the disc's bright ring on the near layer, and its corners beyond are transparent, so that
// nothing painted is safe to touch. A pale band runs along the sides so that the spike stands
// out against the ember of its disc.
bool paintSpike(const std::string& path) {
    const int n = 128;
    const float radius = driftle::kSpikeRadius;
    const float halfBase = radius * std::sqrt(3.0f) / 2;  // 21.65
    const float height = radius * 1.5f;                   // 37.5
    const float killDisc = driftle::kHitDistance - driftle::kBubbleRadius;
    const float band = 3.0f;
    // Where the cut lies: a texel's centre is painted only within half a pixel of it, and the
    // game samples the nearest texel (a third of a pixel wide), so nothing drawn reaches past 19.5
    // pixels, and the ring of the disc (from 19.4 out) shows all round.
    const float cut = killDisc - 1.2f;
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
            if (r > cut + 0.5f) {
                continue;
            }
            const Rgba col = edge < band ? kPaleBand : hotColour(r / killDisc);
            c.blend(u, v, col, std::min(clamp01(edge + 0.5f), clamp01(cut - r + 0.5f)));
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

}  // namespace art
