// Commands: the window's events and the single-key commands, the snapshot and the coordinate line.
//
// Glossary: okno is the window, zdarzenie the event record the drain fills.
#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Window.hpp>

#include <ostream>

#include "input.h"

namespace driftle {

// The window's event as the game acts on it. Returns false for the kinds it ignores (key and
// button releases, the wheel, text, focus, resizing and the rest). A key the library does not
// number is the unknown key.
bool inputOf(const sf::Event& zdarzenie, InputEvent& event);

// Handles one event. Any key, mouse button or mouse movement clears the idle counter; a key press
// may run its command. Returns true when the event asks for the window to close (its close
// button, or Escape). The coordinate line goes to `out`.
bool handleInput(const InputEvent& event, std::ostream& out);

// The same for the window's own event.
bool handleEvent(const sf::Event& zdarzenie, std::ostream& out);

// Runs the command of one pressed key (P, D, R, S, L, V; any other key has none).
void runKeyCommand(sf::Keyboard::Key key, std::ostream& out);

// Writes "xt  yt  x  y" with the stream's default float format, and flushes.
void printCoordinates(std::ostream& out);

// S and L: the one in-memory snapshot of the run.
void saveSnapshot();
void loadSnapshot();

// The live keyboard state of the four arrows, as the steering step reads it each frame.
HeldKeys readHeldKeys();

// Empties the window's event queue, handling each event in arrival order, with the coordinate
// lines going to `out`. A close does not stop the drain: a closed window simply has no more
// events. `seen` is shown each event before it is handled (a recording notes them there).
template <typename SeeEvent>
void drainEvents(sf::Window& okno, sf::Event& zdarzenie, std::ostream& out, SeeEvent&& seen) {
    while (okno.pollEvent(zdarzenie)) {
        seen(zdarzenie);
        if (handleEvent(zdarzenie, out)) {
            okno.close();
        }
    }
}

inline void drainEvents(sf::Window& okno, sf::Event& zdarzenie, std::ostream& out) {
    drainEvents(okno, zdarzenie, out, [](const sf::Event&) {});
}

}  // namespace driftle
