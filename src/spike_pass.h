// The spike pass as a frame draws it: each spike placed, tested and, when near and visible, drawn
// over the bubble with the spike texture.
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "spikes.h"

namespace driftle {

// The triangle drawn for a spike ("claw"): a circle of this radius with three points.
constexpr float kSpikeRadius = 25.0f;

// The triangle of spike i as a frame shows it: textured, rotated, and placed on the screen by the
// world offsets of this moment.
sf::CircleShape spikeShape(int i, const sf::Texture& c1);

// The spike pass of a frame, from spike 100 down to 1: place, test, restart on a touch, draw the
// near visible spikes over the bubble.
void spikePass(sf::RenderTarget& okno, const sf::Texture& c1);

}  // namespace driftle
