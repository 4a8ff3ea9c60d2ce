// A raced demo's bubble drawn as a ghost in the live game (the path is traced by sim/replay.h).
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdint>

#include "sim/replay.h"

namespace driftle {

// The ghost's look: the bubble's size, an outline and a faint fill of its own colour, unlike
// anything else in the window.
inline const sf::Color kGhostColour(150, 110, 255);
sf::CircleShape ghostShape();

// Draws the ghost where it was after `frame` (counted from 1), placed on the screen by the live
// game's world offsets; nothing once its demo has ended. (Once it has won, its bubble stands
// beyond the level's right end, out of sight.)
void drawGhost(sf::RenderTarget& okno, sf::CircleShape& shape, const Ghost& ghost,
               std::uint32_t frame);

}  // namespace driftle
