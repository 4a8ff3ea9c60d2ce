#include "window/ghost.h"

#include "window/scene.h"

namespace driftle {

namespace {

// Fewer corners than the bubble's hundred: at its radius, 48 keep the rim within a tenth of a pixel
// of the circle's, and a software rasteriser pays for every thin triangle of the fan.
constexpr std::size_t kGhostPoints = 48;

}  // namespace

sf::CircleShape ghostShape() {
    sf::CircleShape shape(kBubbleRadius, kGhostPoints);
    shape.setOrigin(kBubbleRadius, kBubbleRadius);
    shape.setFillColor(sf::Color(kGhostColour.r, kGhostColour.g, kGhostColour.b, 40));
    shape.setOutlineColor(kGhostColour);
    shape.setOutlineThickness(-3);
    return shape;
}

const WorldPoint* ghostAt(const Ghost& ghost, std::uint32_t frame) {
    if (frame > ghost.path.size()) {
        return nullptr;
    }
    return frame == 0 ? &ghost.start : &ghost.path[frame - 1];
}

void drawGhost(sf::RenderTarget& target, sf::CircleShape& shape, const Ghost& ghost,
               std::uint32_t frame, const FrameRecord& record) {
    if (frame > ghost.path.size()) {
        return;
    }
    const WorldPoint& world = frame == 0 ? ghost.start : ghost.path[frame - 1];
    shape.setPosition(world.x + record.worldX, world.y + record.worldY);
    target.draw(shape);
}

}  // namespace driftle
