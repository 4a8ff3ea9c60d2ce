// Demos: recording a run's input at the frame's two seams (the event drain and the held arrows)
// and playing it back through the same frame, drawn or simulated.
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "demo_file.h"

namespace driftle {

// Notes in `frame` an event that the game's drain is about to handle, if the game acts on it. A
// mouse move or click right after another of its kind does nothing more than the first, so only
// the first is noted.
void recordEvent(const sf::Event& zdarzenie, DemoFrame& frame);

// Handles a recorded frame's events in order, as the drain would, writing D lines to `out`.
void handleRecorded(const DemoFrame& frame, std::ostream& out);

// One recorded frame through the simulation; returns whether a spike restarted the run.
bool simulateRecordedFrame(const DemoFrame& frame, std::ostream& out);
// Whether the run has reached the goal.
bool wonNow();

// What `check` finds: the frames, the frames in which a spike restarted the run, and the first
// frame at whose end the run was won (0 for none).
struct CheckResult {
    std::uint32_t frames = 0;
    std::uint32_t restarts = 0;
    std::uint32_t won = 0;
};

// Runs every frame of the demo through the simulation from the current state (a fresh start in
// the program), with D lines going to `out`. `after()` is called after each frame.
template <typename AfterFrame>
CheckResult simulateDemo(const Demo& demo, std::ostream& out, AfterFrame&& after);
CheckResult simulateDemo(const Demo& demo, std::ostream& out);

// The four lines of `check`: frames, restarts, won and the final state as the D line writes it.
void printCheck(std::ostream& out, const CheckResult& result);

// --- Racing a demo: its bubble drawn as a ghost beside the live game ---

// Where the demo's bubble was after each of its frames, in world pixels, and what check finds.
struct Ghost {
    std::vector<sf::Vector2f> path;
    CheckResult result;
};

// Runs the demo from the current state, as check does, and puts the state back as it was: the
// game the ghost is raced in starts exactly as it would without it.
Ghost traceGhost(const Demo& demo);

// The ghost's look: the bubble's size, an outline and a faint fill of its own colour, unlike
// anything else in the window.
inline const sf::Color kGhostColour(150, 110, 255);
sf::CircleShape ghostShape();

// Draws the ghost where it was after `frame` (counted from 1), placed on the screen by the live
// game's world offsets, over everything else; nothing once its demo has ended. (Once it has won,
// its bubble stands beyond the level's right end, out of sight.)
void drawGhost(sf::RenderTarget& okno, sf::CircleShape& shape, const Ghost& ghost,
               std::uint32_t frame);

// The race's result: a line naming the ghost, then the frames each took to the goal ('-' for
// never).
void printRace(std::ostream& out, const std::string& ghostName, std::uint32_t ghostWon,
               std::uint32_t playerWon);

template <typename AfterFrame>
CheckResult simulateDemo(const Demo& demo, std::ostream& out, AfterFrame&& after) {
    CheckResult result;
    for (const DemoRun& run : demo.runs()) {
        for (std::uint32_t n = 0; n < run.count; ++n) {
            ++result.frames;
            if (simulateRecordedFrame(run.frame, out)) {
                ++result.restarts;
            }
            if (wonNow() && result.won == 0) {
                result.won = result.frames;
            }
            after();
        }
    }
    return result;
}

}  // namespace driftle
