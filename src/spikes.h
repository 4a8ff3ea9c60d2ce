// The spike field: the fixed layout of the 100 spikes and the per-frame pass that places, tests,
// collides with and draws them.
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "state.h"

namespace driftle {

// Spikes above this number are tested but never drawn: an invisible deadly line.
constexpr int kLastDrawnSpike = 94;
// A spike is near when its centre lies within this box around the bubble's centre (inclusive).
constexpr float kNearBox = 670.0f;
// Centres at most this far apart collide (inclusive).
constexpr float kHitDistance = 60.0f;
// The template of the spike slots, and the triangle drawn for each spike.
constexpr float kSlotRadius = 12.0f;
constexpr std::size_t kSlotPoints = 30;
constexpr float kSpikeRadius = 25.0f;

// Builds the spike table once at start-up: first a rotation for every spike from the unseeded
// rand(), then the fixed positions of the level.
void wall();

// Fills the spike slots at start-up with one copy of the template for each slot; their count
// bounds the pass.
void fillSpikeSlots(const sf::CircleShape& claw);

// The triangle of spike i as a frame shows it: textured, rotated, and placed on the screen by the
// world offsets of this moment.
sf::CircleShape spikeShape(int i, const sf::Texture& c1);

// One spike's test: marks it near when it lies in the box around the bubble, and restarts the run
// when the centres are close enough to touch. Returns whether it is near.
bool testSpike(int i);

// The spike pass of a frame, from spike 100 down to 1: place, test, restart on a touch, draw the
// near visible spikes over the bubble.
void spikePass(sf::RenderTarget& okno, const sf::Texture& c1);

// The same pass without any drawing: the tests and restarts alone. Returns whether a spike
// touched the bubble and so restarted the run.
bool testSpikes();

}  // namespace driftle
