// The frame: the counters and the fixed order of the phases of every frame.
//
// main runs runFrame() on the real window with its event queue and the live keyboard; the tests
// run the very same function with scripted events and held keys.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

#include "motion.h"
#include "scene.h"
#include "spikes.h"
#include "state.h"

namespace driftle {

// Window settings.
constexpr unsigned kWindowWidth = 600;
constexpr unsigned kWindowHeight = 650;
constexpr unsigned kWindowBits = 32;
constexpr const char* kWindowTitle = "Driftle";

// The idle counter and the clock advance unless the game is paused or won. The clock stops at its
// largest value rather than overflow.
void countFrame();

// The motion and the scrolling run only while not paused.
void motionPhase();

// One whole frame up to, not including, the present. `drain()` handles the pending events;
// `heldKeys()` is asked for the arrows after them.
template <typename DrainEvents, typename ReadHeldKeys>
void runFrame(sf::RenderTarget& okno, Scene& scene, DrainEvents&& drain, ReadHeldKeys&& heldKeys) {
    countFrame();                           // idle counter and clock
    refreshClock(scene.czas1, scene.str);   // the clock text, when due
    drain();                                // every pending event, with its command
    steer(heldKeys());                      // held arrows change the velocity
    motionPhase();                          // move, then scroll and test the goal
    placeScene(scene);                      // bubble and backgrounds where the state says
    okno.clear(sf::Color::Black);           // a black window
    drawBackgroundsAndBubble(okno, scene);  // far, near, bubble
    spikePass(okno, scene.c1);              // test every spike, draw the near ones
    drawOverlays(okno, scene);              // pause, goal, idle marker, then the clock
}

// The same frame with nothing drawn: what changes the game state, in the same order. Returns
// whether a spike restarted the run.
template <typename DrainEvents>
bool simulateFrame(DrainEvents&& drain, const HeldKeys& keys) {
    countFrame();         // idle counter and clock
    drain();              // every pending event, with its command
    steer(keys);          // held arrows change the velocity
    motionPhase();        // move, then scroll and test the goal
    return testSpikes();  // test every spike
}

}  // namespace driftle
