// Commands: the window's events and the single-key commands, the snapshot and the coordinate line.
#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Window.hpp>

#include <iostream>
#include <ostream>

#include "motion.h"

namespace driftle {

// Handles one event. Any key, mouse button or mouse movement clears the idle counter; a key press
// may run its command. Returns true when the event asks for the window to close (its close
// button, or Escape). The coordinate line goes to `out`.
bool handleEvent(const sf::Event& zdarzenie, std::ostream& out);

// Runs the command of one pressed key; returns true for Escape.
bool runKeyCommand(sf::Keyboard::Key key, std::ostream& out);

// Writes "xt  yt  x  y" with the stream's default float format, and flushes.
void printCoordinates(std::ostream& out);

// S and L: the one in-memory snapshot of the run.
void saveSnapshot();
void loadSnapshot();

// The live keyboard state of the four arrows, as the steering step reads it each frame.
HeldKeys readHeldKeys();

// Empties the window's event queue, handling each event in arrival order. A close does not stop
// the drain: a closed window simply has no more events. `seen` is shown each event before it is
// handled (a recording notes them there).
template <typename SeeEvent>
void drainEvents(sf::Window& okno, sf::Event& zdarzenie, SeeEvent&& seen) {
    while (okno.pollEvent(zdarzenie)) {
        seen(zdarzenie);
        if (handleEvent(zdarzenie, std::cout)) {
            okno.close();
        }
    }
}

inline void drainEvents(sf::Window& okno, sf::Event& zdarzenie) {
    drainEvents(okno, zdarzenie, [](const sf::Event&) {});
}

}  // namespace driftle
