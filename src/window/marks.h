// The trial's marks over the game's picture, the only ones besides the ghost: a death's burst
// where the bubble died with the killing spike ringed, and the unseen spikes that have killed,
// outlined from then on.
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "sim/tick.h"
#include "trial/deaths.h"

namespace driftle {

// A hue nothing in the level has, bright on the dark water and the light spikes alike.
inline const sf::Color kDeathColour(255, 236, 64);
inline const sf::Color kRevealedColour(255, 64, 64);

struct Marks {
    sf::CircleShape burst;
    sf::CircleShape ring;
    sf::RectangleShape ray;
    sf::CircleShape outline;
};

void setupMarks(Marks& marks);

// The revealed unseen spikes, as outlined triangles where the record's world offsets place them.
void drawRevealed(sf::RenderTarget& target, Marks& marks, const Deaths& deaths,
                  const FrameRecord& record);

// The last death's burst while it lasts, one of its pictures: counts them down.
void drawBurst(sf::RenderTarget& target, Marks& marks, Deaths& deaths);

}  // namespace driftle
