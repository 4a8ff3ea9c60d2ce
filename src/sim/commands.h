// Commands: what the game does with each event the drain hands it. Any key, mouse button or mouse
// movement shows the player is there; a key press may be one of the single-key commands: quit,
// pause, the coordinate line, restart, save and load the snapshot, and the speed cap.
#pragma once

#include <ostream>

#include "sim/input.h"

namespace driftle {

// Handles one event. Any key, mouse button or mouse movement clears the idle counter; a key press
// may run its command. Returns true when the event ends the game (the window's close button, or
// Escape): the window layer then closes the window. The coordinate line goes to `out`.
bool handleInput(const InputEvent& event, std::ostream& out);

// Runs the command of one pressed key: P, D, R, S, L, V; any other key has none (Escape ends the
// game through handleInput, and so has none here either).
void runKeyCommand(Key key, std::ostream& out);

// Whether the key is one of the game's commands: P, D, R, S, L, V.
bool isCommandKey(Key key);

// Writes "xt  yt  x  y" with the stream's default float format, and flushes.
void printCoordinates(std::ostream& out);

// S and L: the one in-memory snapshot of the run.
void saveSnapshot();
void loadSnapshot();

}  // namespace driftle
