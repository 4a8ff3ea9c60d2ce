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
constexpr unsigned kFrameRate = 60;

// Phase 1: the idle counter and the clock advance unless the game is paused or won. The clock
// stops at its largest value rather than overflow.
void countFrame();

// Phase 5: the motion and the scrolling run only while not paused.
void motionPhase();

// One whole frame up to, not including, the present. `drain()` handles the pending events;
// `heldKeys()` is asked for the arrows after them.
template <typename DrainEvents, typename ReadHeldKeys>
void runFrame(sf::RenderTarget& okno, const Scene& scene, DrainEvents&& drain,
              ReadHeldKeys&& heldKeys) {
    countFrame();
    refreshClock(scene.czas1, scene.str);
    drain();
    steer(heldKeys());
    motionPhase();
    placeScene(scene);
    okno.clear(sf::Color::Black);
    drawBackgroundsAndBubble(okno, scene);
    spikePass(okno, scene.c1);
    drawOverlays(okno, scene);
}

// The same frame with nothing drawn: what changes the game state, in the same order.
template <typename DrainEvents>
void simulateFrame(DrainEvents&& drain, const HeldKeys& keys) {
    countFrame();
    drain();
    steer(keys);
    motionPhase();
    testSpikes();
}

}  // namespace driftle
