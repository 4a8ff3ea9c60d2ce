// The far layer: deep water seen at 0.7 times the scroll, behind the level.
#include "art.h"

namespace art {

namespace {

// The game draws this layer tinted to 150/255 and at alpha 230/255 over a black window, so every
// channel reaches the screen at about 0.53 of its value here. The water is painted light enough
// that, after that, it stands at about 0.075 to 0.095 in luminance from the bottom of the level
// to its top: out of the near-black, while a spike's pale edge (0.82) still keeps more than 5:1
// against it. The rocks, a dark slate of 0.005 to 0.01 after the tint, then stand at more than
// 2:1 against it. The water's blue stays below 120/255 on the screen, specks included, so that
// it never passes for the idle marker's night blue.
const Rgba kSurface{0.36f, 0.68f, 0.80f, 1};
const Rgba kMidWater{0.31f, 0.63f, 0.80f, 1};
const Rgba kFloorWater{0.28f, 0.60f, 0.80f, 1};
const Rgba kRock{0.06f, 0.13f, 0.20f, 1};
const Rgba kRockLit{0.10f, 0.20f, 0.30f, 1};  // the tops, towards the light

// A rock: a cluster of overlapping lobes, solid inside, with a soft edge as befits its distance
// and smaller lobes round its edge that break up the outline; lit from above: the higher a lobe,
// the lighter.
void rock(Canvas& c, Random& rnd, float x, float y, float size, int lobes) {
    const auto lobe = [&](float lx, float ly, float r) {
        const Rgba shade = mix(kRockLit, kRock, clamp01((ly - y) / size + 0.6f));
        c.disc(lx, ly, r, shade, 6.0f);
    };
    // One draw from the generator per statement: the order in which a call's arguments are
    // evaluated differs between compilers.
    for (int k = 0; k < lobes; ++k) {
        const float lx = x + rnd.range(-0.6f, 0.6f) * size;
        const float ly = y + rnd.range(-0.5f, 0.5f) * size;
        lobe(lx, ly, size * rnd.range(0.35f, 0.65f));
    }
    for (int k = 0; k < lobes; ++k) {
        float s = 0;
        float co = 0;
        sinCos(rnd.next(), s, co);
        const float reach = size * rnd.range(0.7f, 0.95f);
        lobe(x + co * reach, y + s * reach * 0.7f, size * rnd.range(0.12f, 0.28f));
    }
}

}  // namespace

bool paintFarLayer(const std::string& path) {
    const int w = 1100;
    const int h = 2150;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / (h - 1);  // 0 at the top, 1 at the bottom
        const Rgba row = t < 0.5f ? mix(kSurface, kMidWater, t / 0.5f)
                                  : mix(kMidWater, kFloorWater, (t - 0.5f) / 0.5f);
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
            const float fade = 0.06f * (1 - y / 1100.0f);
            const float centre = top + slant * y;
            for (int x = static_cast<int>(centre - width); x <= static_cast<int>(centre + width);
                 ++x) {
                const float e = 1 - std::fabs(x - centre) / width;
                c.blend(x, y, {0.75f, 0.90f, 0.95f, fade * e * e});
            }
        }
    }
    // Distant reefs along both sides, all the way down: each is a column of rocks whose width
    // wanders, so that the sides move past as the level scrolls.
    for (int side = 0; side < 2; ++side) {
        for (float y = 40; y < h; y += 70) {
            const float reach = rnd.range(60, 170);
            const float x = side == 0 ? reach - 90 : w - reach + 90;
            const float at = y + rnd.range(-20, 20);
            rock(c, rnd, x, at, rnd.range(90, 130), 5);
        }
    }
    // Large rocks adrift in the middle, spread over the whole height.
    for (int k = 0; k < 16; ++k) {
        const float y = 80 + k * (h - 160.0f) / 15 + rnd.range(-50, 50);
        const float x = rnd.range(280, w - 280.0f);
        rock(c, rnd, x, y, rnd.range(60, 110), 8);
    }
    // Soft round specks drifting at a distance: blurred, unlike the near layer's sharp crosses.
    for (int k = 0; k < 400; ++k) {
        const float x = rnd.range(0, static_cast<float>(w));
        const float y = rnd.range(0, static_cast<float>(h));
        const float r = rnd.range(3, 6);
        c.disc(x, y, r, {0.60f, 0.80f, 0.88f, rnd.range(0.2f, 0.4f)}, 1.0f, true);
    }
    return c.save(path);
}

}  // namespace art
