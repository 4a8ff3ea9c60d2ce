/*
 * Paints the ghost's disc once into a texture, then shows it each frame as a sprite at the point
 * its demo had reached. The path holds world positions, and the record's offsets bring them to the
 * screen. The look must be set up before the first draw.
 */
#include "window/ghost.h"

#include <cmath>
#include <cstdint>

#include "window/scene.h"

namespace driftle {

namespace {

constexpr float kRimWidth = 3;
constexpr std::uint8_t kFillAlpha = 40;

}  // namespace

sf::Image ghostImage() {
    // One textured quad, not a polygon: a software rasteriser pays far more for the many thin
    // triangles of a circle's fan and outline than for the quad's few thousand pixels.
    const auto side = static_cast<unsigned>(2 * kBubbleRadius);
    sf::Image image;
    image.create(side, side, sf::Color::Transparent);
    for (unsigned y = 0; y < side; ++y) {
        for (unsigned x = 0; x < side; ++x) {
            // Measured from the pixel's centre, hence the half: the first and last columns come
            // out equally far from the middle and the disc is symmetric.
            const float r = std::hypot(static_cast<float>(x) + 0.5f - kBubbleRadius,
                                       static_cast<float>(y) + 0.5f - kBubbleRadius);
            if (r <= kBubbleRadius - kRimWidth) {
                image.setPixel(
                    x, y, sf::Color(kGhostColour.r, kGhostColour.g, kGhostColour.b, kFillAlpha));
            } else if (r <= kBubbleRadius) {
                image.setPixel(x, y, kGhostColour);
            }
        }
    }
    return image;
}

void setupGhost(GhostLook& look) {
    look.texture.loadFromImage(ghostImage());
    // The texture is loaded first because the sprite takes its rectangle from the texture's size
    // at this call.
    look.sprite.setTexture(look.texture, true);
    look.sprite.setOrigin(kBubbleRadius, kBubbleRadius);
}

// The start is kept apart from the path, so path[0] is the place after frame 1. With a path of 3,
// frame 3 gives path[2] and frame 4 gives null. The pointer leads into the ghost itself and lasts
// only while its path is unchanged.
const WorldPoint* ghostAt(const Ghost& ghost, std::uint32_t frame) {
    if (frame > ghost.path.size()) {
        return nullptr;
    }
    return frame == 0 ? &ghost.start : &ghost.path[frame - 1];
}

void drawGhost(sf::RenderTarget& target, GhostLook& look, const Ghost& ghost, std::uint32_t frame,
               const FrameRecord& record) {
    if (frame > ghost.path.size()) {
        return;
    }
    const WorldPoint& world = frame == 0 ? ghost.start : ghost.path[frame - 1];
    look.sprite.setPosition(world.x + record.worldX, world.y + record.worldY);
    target.draw(look.sprite);
}

}  // namespace driftle
