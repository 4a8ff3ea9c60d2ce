/*
 * Implements the steps that tick() runs in order, and the start of a fresh game. The counters and
 * motion change the shared state. The note functions only copy it into the record, so what they
 * store depends on when they are called.
 */
#include "sim/tick.h"

#include <climits>

namespace driftle {

void startState() {
    // The lambda runs on the first call only; later calls reuse its copy.
    static const GameStateCopy started = [] {
        restoreGameState(startingValues());  // as the process began, whatever ran before
        wall();
        reset();
        tab.clear();
        fillSpikeSlots(SpikeSlot{kSlotRadius, kSlotPoints});
        return copyGameState();
    }();
    restoreGameState(started);
    if (tab.size() != static_cast<std::size_t>(kSpikeSlots)) {
        tab.clear();
        fillSpikeSlots(SpikeSlot{kSlotRadius, kSlotPoints});
    }
}

void countFrame() {
    if (!pause && wygrana == 0) {
        ++bezczynny;  // unsigned: wraps after 2^32 frames, as intended
        if (czas < INT_MAX) {
            ++czas;
        }
    }
}

void refreshClock(FrameRecord& record) {
    // At czas 59 this stores 0 and at 120 it stores 2; at 75 the earlier seconds stay.
    if (czas % kClockPeriod == 0 || czas < kClockPeriod) {
        record.clockSeconds = czas / kClockPeriod;
    }
}

void motionPhase() {
    if (!pause) {
        moveBubble();
        scrollAndGoal();
    }
}

void notePlacement(FrameRecord& record) {
    record.bubbleX = x;
    record.bubbleY = y;
    record.worldX = xt;
    record.worldY = yt;
}

void noteOverlays(FrameRecord& record) {
    record.paused = pause;
    record.won = wygrana != 0;
    record.idle = bezczynny > kIdleFrames;
    record.idleX = x;
    record.idleY = y;
}

}  // namespace driftle
