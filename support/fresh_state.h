// What the tests and tools share about the game's state and input: a fresh game without spikes,
// events made by hand, scripted key sets, and the shipped demos.
#pragma once

#include <SFML/Window/Event.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "sim/demo_file.h"
#include "sim/state.h"
#include "sim/tick.h"
#include "window/events.h"

namespace driftle::testing {

// The spike slots as the program starts, read during the static initialisation of the test
// program: none, until start-up makes them.
inline const std::size_t kStartingSpikeSlots = tab.size();

// A fresh game with the spikes gone (no spike slots): nothing but the rules of motion in a run's
// way. The next startState() makes the slots again.
inline void startWithoutSpikes() {
    startState();
    tab.clear();
}

inline sf::Event keyPress(sf::Keyboard::Key code) {
    sf::Event e{};
    e.type = sf::Event::KeyPressed;
    e.key.code = code;
    return e;
}

inline sf::Event eventOf(sf::Event::EventType type) {
    sf::Event e{};
    e.type = type;
    return e;
}

constexpr HeldKeys kNoKeys{};
constexpr HeldKeys kRight{false, true, false, false};
constexpr HeldKeys kLeft{true, false, false, false};
constexpr HeldKeys kUp{false, false, true, false};
constexpr HeldKeys kDown{false, false, false, true};

// The demo shipped with the game under this name (demos/NAME.demo of the source tree), read as
// driftle-demo reads it; an empty demo, with the reason on `error`, when it cannot be.
inline Demo shippedDemo(const std::string& name, DemoError& error) {
    std::ifstream in(std::string(DRIFTLE_DEMOS_DIR) + "/" + name + ".demo", std::ios::binary);
    Demo demo;
    if (!readDemo(in, demo, error)) {
        return Demo();
    }
    return demo;
}

// A demo's frames one by one.
inline std::vector<DemoFrame> framesOf(const Demo& demo) {
    std::vector<DemoFrame> frames;
    for (const DemoRun& run : demo.runs()) {
        frames.insert(frames.end(), run.count, run.frame);
    }
    return frames;
}

}  // namespace driftle::testing
