/*
 * Prepares the shared state for a run and advances its counters and motion, both of which stand
 * still while pause is set.
 */
#include "simulation.h"

#include <climits>

namespace driftle {

void startState() {
    wall();
    reset();
    fillSpikeSlots(SpikeSlot{kSlotRadius, kSlotPoints});
}

void countFrame() {
    if (!pause && wygrana == 0) {
        ++bezczynny;  // unsigned: wraps after 2^32 frames, as intended
        if (czas < INT_MAX) {
            ++czas;
        }
    }
}

void motionPhase() {
    if (!pause) {
        moveBubble();
        scrollAndGoal();
    }
}

}  // namespace driftle
