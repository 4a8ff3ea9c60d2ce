// Shared helpers of the tests: a fresh game state, events made by hand, scripted key sets.
#pragma once

#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <vector>

#include "frame.h"
#include "startup.h"
#include "state.h"

namespace driftle::testing {

// Every process-wide variable back at its starting value, as in a process that has just begun.
inline void restoreStartingValues() {
    bezczynny = 0;
    wygrana = 0;
    pause = false;
    x = kStartX;
    y = kStartY;
    sx = sy = sxt = syt = 0;
    vx = vy = 0;
    s_vx = s_vy = 0;
    xt = kStartXt;
    yt = kStartYt;
    std::fill(std::begin(kolec), std::end(kolec), false);
    std::fill(std::begin(cx), std::end(cx), 0);
    std::fill(std::begin(cy), std::end(cy), 0);
    std::fill(std::begin(rot), std::end(rot), 0);
    czas = 0;
    s_czas = 0;
    v = 6;
    tab.clear();
}

// A fresh process's state put through the game's own start-up of the state.
inline void startUp() {
    restoreStartingValues();
    startState();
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

}  // namespace driftle::testing
