// The window's input in the game's terms: its events turned into the simulation's, the live state
// of the arrows, and the drain that hands a frame's events to the commands (sim/commands.h).
//
// Glossary: okno is the window, zdarzenie the event record the drain fills (sim/state.h has all
// the Polish names).
#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Window.hpp>

#include <ostream>

#include "sim/commands.h"
#include "sim/input.h"

namespace driftle {

// The simulation's code of one of the window library's keys.
Key keyOf(sf::Keyboard::Key code);

// The window's event as the game acts on it. Returns false for the kinds it ignores (key and
// button releases, the wheel, text, focus, resizing and the rest). A key the library does not
// number is the unknown key.
bool inputOf(const sf::Event& zdarzenie, InputEvent& event);

// The live keyboard state of the four arrows, as the steering step reads it each frame.
HeldKeys readHeldKeys();

// Empties the window's event queue: each event the game acts on is shown to `seen` (a recording
// notes it there) and handled, in arrival order, with the coordinate lines going to `out`; one
// that ends the game closes the window. A close does not stop the drain: a closed window simply
// has no more events.
template <typename SeeInput>
void drainEvents(sf::Window& okno, sf::Event& zdarzenie, std::ostream& out, SeeInput&& seen) {
    while (okno.pollEvent(zdarzenie)) {
        InputEvent event;
        if (!inputOf(zdarzenie, event)) {
            continue;
        }
        seen(event);
        if (handleInput(event, out)) {
            okno.close();
        }
    }
}

inline void drainEvents(sf::Window& okno, sf::Event& zdarzenie, std::ostream& out) {
    drainEvents(okno, zdarzenie, out, [](const InputEvent&) {});
}

// Handles one window event as the drain does; returns whether it ends the game.
bool handleEvent(const sf::Event& zdarzenie, std::ostream& out);

}  // namespace driftle
