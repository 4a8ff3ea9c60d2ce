// Demos: recording a run's input at the frame's two seams (the event drain and the held arrows)
// and playing it back through the same frame, drawn or simulated.
#pragma once

#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <ostream>

#include "demo_file.h"

namespace driftle {

// Notes in `frame` an event that the game's drain is about to handle, if the game acts on it. A
// mouse move or click right after another of its kind does nothing more than the first, so only
// the first is noted.
void recordEvent(const sf::Event& zdarzenie, DemoFrame& frame);

// Handles a recorded frame's events in order, as the drain would, writing D lines to `out`.
void handleRecorded(const DemoFrame& frame, std::ostream& out);

// What `check` finds: the frames, the frames in which a spike restarted the run, and the first
// frame at whose end the run was won (0 for none).
struct CheckResult {
    std::uint32_t frames = 0;
    std::uint32_t restarts = 0;
    std::uint32_t won = 0;
};

// Runs every frame of the demo through the simulation from the current state (a fresh start in
// the program), with D lines going to `out`.
CheckResult simulateDemo(const Demo& demo, std::ostream& out);

// The four lines of `check`: frames, restarts, won and the final state as the D line writes it.
void printCheck(std::ostream& out, const CheckResult& result);

}  // namespace driftle
