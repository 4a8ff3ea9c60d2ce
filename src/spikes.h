// The spike field: the fixed layout of the 100 spikes, and the arithmetic of the per-frame pass
// that tests them against the bubble and restarts the run on a touch. The pass as a frame draws
// it is in spike_pass.h.
#pragma once

#include <cstddef>

#include "state.h"

namespace driftle {

// Spikes above this number are tested but never drawn: an invisible deadly line.
constexpr int kLastDrawnSpike = 94;
// A spike is near when its centre lies within this box around the bubble's centre (inclusive).
constexpr float kNearBox = 670.0f;
// Centres at most this far apart collide (inclusive).
constexpr float kHitDistance = 60.0f;
// The template of the spike slots: a circle never drawn, only copied.
constexpr float kSlotRadius = 12.0f;
constexpr std::size_t kSlotPoints = 30;

// Builds the spike table once at start-up: first a rotation for every spike from the unseeded
// rand(), then the fixed positions of the level.
void wall();

// Fills the spike slots at start-up with one copy of the template for each slot; their count
// bounds the pass.
void fillSpikeSlots(const SpikeSlot& slotTemplate);

// The first spike of a pass: the number of spike slots less one.
int firstSpike();

// One spike's test: marks it near when it lies in the box around the bubble, and restarts the run
// when the centres are close enough to touch. Returns whether it is near.
bool testSpike(int i);

// The pass without any drawing, from spike 100 down to 1: the tests and restarts alone. Returns
// whether a spike touched the bubble and so restarted the run.
bool testSpikes();

}  // namespace driftle
