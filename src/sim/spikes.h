// The spike field: the fixed layout of the 100 spikes, and the per-frame pass that places each
// spike on the screen, tests it against the bubble, restarts the run on a touch and notes the
// spikes to be drawn, with where each stood when its step ran.
#pragma once

#include <cstddef>

#include "sim/state.h"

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

// The spike a pass would restart the run on with the bubble centred at (bubbleX, bubbleY) and
// these world offsets: the first, from spike 100 down, that touches it by the pass's own test; 0
// for none. Changes nothing: for a picture of a death, from the placement a frame noted before
// its pass.
int killingSpike(float bubbleX, float bubbleY, float worldX, float worldY);

// The spikes a pass found near and visible, in the order it met them (from spike 100 down), each
// with its screen centre as its step placed it: by the world offsets of that moment, so a spike
// met before a restart in the same pass stands where the old run saw it.
struct SpikesShown {
    struct Spike {
        int i;
        float x, y;
    };
    int count = 0;
    Spike at[kSpikeCount];
};

// The spike pass, from spike 100 down to 1: each spike placed, tested, the run restarted at once
// on a touch (the spikes after it placed and tested with the restored state), and the near ones
// up to kLastDrawnSpike noted in `shown`. Returns whether a spike restarted the run.
bool spikePass(SpikesShown& shown);

}  // namespace driftle
