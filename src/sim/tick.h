// The frame's tick: everything a frame changes, in the frame's own order, and a record of what
// its picture shows. The window layer draws that record and changes nothing (window/frame.h);
// a demo's check, the route search and the tests run the very same tick with nothing drawn.
#pragma once

#include "sim/input.h"
#include "sim/motion.h"
#include "sim/spikes.h"
#include "sim/state.h"

namespace driftle {

// The clock shows whole seconds of frames.
constexpr int kClockPeriod = static_cast<int>(kFrameRate);
// Frames without input after which the idle marker shows (strictly more than this).
constexpr unsigned kIdleFrames = 120;

// What the picture of a frame shows, as the tick left it. The clock's seconds carry over from
// frame to frame: they are composed only when due.
struct FrameRecord {
    // The seconds on the clock, as last composed.
    int clockSeconds = 0;
    // Where the bubble and the backgrounds were placed: after the motion, before the spike pass
    // (which may restart the run).
    float bubbleX = kStartX;
    float bubbleY = kStartY;
    float worldX = kStartXt;
    float worldY = kStartYt;
    // The spikes to draw, each where its step of the pass placed it, and whether one restarted
    // the run.
    SpikesShown spikes;
    bool spikeRestarted = false;
    // The overlays, as the state stands after the pass: the pause and goal texts, and the idle
    // marker at the bubble's (possibly restored) centre.
    bool paused = false;
    bool won = false;
    bool idle = false;
    float idleX = kStartX;
    float idleY = kStartY;
};

// The game state at its start: the spike table, the run put at its start, and the spike slots.
// The first call in a process does that in start-up's order; the table is drawn then, once, from
// the unseeded generator, and the slots made. Every later call puts every variable back to what
// the first left, and the slots to their count: a fresh game, as often as wanted (a replay beside
// the live game between copyGameState() and restoreGameState(), each test).
void startState();

// --- The phases of the tick ---

// The idle counter and the clock advance unless the game is paused or won. The clock stops at its
// largest value rather than overflow.
void countFrame();
// The clock's seconds are composed again every frame in the first second, then on whole seconds.
void refreshClock(FrameRecord& record);
// The motion and the scrolling run only while not paused.
void motionPhase();
// Notes where the bubble and the backgrounds stand now.
void notePlacement(FrameRecord& record);
// Notes which overlays the state asks for now.
void noteOverlays(FrameRecord& record);

// One frame's tick. `drain()` hands every pending event to handleInput() (commands.h), in order;
// `heldKeys()` is asked for the arrows after it.
template <typename DrainEvents, typename ReadHeldKeys>
void tick(FrameRecord& record, DrainEvents&& drain, ReadHeldKeys&& heldKeys) {
    countFrame();                                      // idle counter and clock
    refreshClock(record);                              // the clock's seconds, when due
    drain();                                           // every pending event, with its command
    steer(heldKeys());                                 // held arrows change the velocity
    motionPhase();                                     // move, then scroll and test the goal
    notePlacement(record);                             // bubble and backgrounds, as they stand
    record.spikeRestarted = spikePass(record.spikes);  // test every spike, note the near ones
    noteOverlays(record);                              // pause, goal, idle marker
}

// The same with the arrows already known.
template <typename DrainEvents>
void tick(FrameRecord& record, DrainEvents&& drain, const HeldKeys& keys) {
    tick(record, drain, [&] { return keys; });
}

// One tick whose picture nobody wants: check, the route searches, the tests. Returns whether a
// spike restarted the run.
template <typename DrainEvents>
bool simulateFrame(DrainEvents&& drain, const HeldKeys& keys) {
    FrameRecord record;
    tick(record, drain, keys);
    return record.spikeRestarted;
}

}  // namespace driftle
