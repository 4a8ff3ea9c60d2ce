#include "window/ghost.h"

#include "sim/state.h"
#include "window/scene.h"

namespace driftle {

sf::CircleShape ghostShape() {
    sf::CircleShape shape(kBubbleRadius, kBubblePoints);
    shape.setOrigin(kBubbleRadius, kBubbleRadius);
    shape.setFillColor(sf::Color(kGhostColour.r, kGhostColour.g, kGhostColour.b, 40));
    shape.setOutlineColor(kGhostColour);
    shape.setOutlineThickness(-3);
    return shape;
}

void drawGhost(sf::RenderTarget& okno, sf::CircleShape& shape, const Ghost& ghost,
               std::uint32_t frame) {
    if (frame == 0 || frame > ghost.path.size()) {
        return;
    }
    const WorldPoint& world = ghost.path[frame - 1];
    shape.setPosition(world.x + xt, world.y + yt);
    okno.draw(shape);
}

}  // namespace driftle
