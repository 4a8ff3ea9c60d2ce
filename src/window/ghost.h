// A raced demo's bubble drawn as a ghost in the live game (its path is traced by sim/replay.h).
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>

#include "sim/replay.h"
#include "sim/tick.h"

namespace driftle {

// The ghost's look: the bubble's size, an outline and a faint fill of a magenta that nothing else
// in the window has: not the spikes' warm hues, not the bubble's white and red, not the sleeping
// marker's blue, not the water's teal or the guides' green.
inline const sf::Color kGhostColour(255, 80, 255);

// The ghost's picture, made here pixel by pixel: a disc of the bubble's radius, its outer three
// pixels in the ghost's colour, the rest faint.
sf::Image ghostImage();

// The picture as a texture and a sprite centred on it. Set up in place: the sprite points at the
// texture beside it.
struct GhostLook {
    sf::Texture texture;
    sf::Sprite sprite;
};
void setupGhost(GhostLook& look);

// Where the ghost was after `frame` frames of its demo (0: where it starts); null once its demo
// has ended.
const WorldPoint* ghostAt(const Ghost& ghost, std::uint32_t frame);

// Draws the ghost where it was after `frame` frames of its demo (0: where it starts), placed on
// the screen by the world offsets the frame's picture was drawn with; nothing once its demo has
// ended. (Once it has won, its bubble stands beyond the level's right end, out of sight.)
void drawGhost(sf::RenderTarget& target, GhostLook& look, const Ghost& ghost, std::uint32_t frame,
               const FrameRecord& record);

}  // namespace driftle
