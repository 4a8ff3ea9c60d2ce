// The frame: the fixed order of the phases of every frame, drawn into a window.
//
// main runs runFrame() on the real window with its event queue and the live keyboard; the tests
// run the very same function with scripted events and held keys. simulation.h holds the same
// phases with nothing drawn.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

#include "scene.h"
#include "simulation.h"
#include "spike_pass.h"

namespace driftle {

// Window settings.
constexpr unsigned kWindowWidth = 600;
constexpr unsigned kWindowHeight = 650;
constexpr unsigned kWindowBits = 32;
constexpr const char* kWindowTitle = "Driftle";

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

}  // namespace driftle
