// The frame's arithmetic: the counters, the motion and the spike tests in the frame's own order,
// with nothing drawn. frame.h runs the same phases, drawing as it goes; a demo's check and the
// route search run this.
#pragma once

#include "input.h"
#include "motion.h"
#include "spikes.h"
#include "state.h"

namespace driftle {

// The game state's part of start-up: the spike table, the run put at its start, and the spike
// slots. Everything a frame needs when nothing is drawn.
void startState();

// The idle counter and the clock advance unless the game is paused or won. The clock stops at its
// largest value rather than overflow.
void countFrame();

// The motion and the scrolling run only while not paused.
void motionPhase();

// One frame with nothing drawn: what changes the game state, in the same order as a drawn frame.
// `drain()` handles the frame's events. Returns whether a spike restarted the run.
template <typename DrainEvents>
bool simulateFrame(DrainEvents&& drain, const HeldKeys& keys) {
    countFrame();         // idle counter and clock
    drain();              // every pending event, with its command
    steer(keys);          // held arrows change the velocity
    motionPhase();        // move, then scroll and test the goal
    return testSpikes();  // test every spike
}

}  // namespace driftle
