// A raced demo's bubble drawn as a ghost in the live game (its path is traced by sim/replay.h).
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdint>

#include "sim/replay.h"
#include "sim/tick.h"

namespace driftle {

// The ghost's look: the bubble's size, an outline and a faint fill of a magenta that nothing else
// in the window has: not the spikes' warm hues, not the bubble's white and red, not the sleeping
// marker's blue, not the water's teal or the guides' green.
inline const sf::Color kGhostColour(255, 80, 255);
sf::CircleShape ghostShape();

// Where the ghost was after `frame` frames of its demo (0: where it starts); null once its demo
// has ended.
const WorldPoint* ghostAt(const Ghost& ghost, std::uint32_t frame);

// Draws the ghost where it was after `frame` frames of its demo (0: where it starts), placed on
// the screen by the world offsets the frame's picture was drawn with; nothing once its demo has
// ended. (Once it has won, its bubble stands beyond the level's right end, out of sight.)
void drawGhost(sf::RenderTarget& target, sf::CircleShape& shape, const Ghost& ghost,
               std::uint32_t frame, const FrameRecord& record);

}  // namespace driftle
