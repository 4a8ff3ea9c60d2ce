// driftle-demo's commands that show the game in its window: record, play, bench and race.
#pragma once

#include <string>

namespace driftle {

// Plays the game as driftle does, and writes every frame's input to FILE when it ends (an existing
// FILE is replaced only with `force`). Ctrl-C and the like end it as Escape does.
int recordSession(const std::string& file, bool force);
// The demo at the game's pace, printing what the recording printed; its last frame stays in the
// window until Escape or the close button.
int playDemo(const std::string& file);
// The demo drawn as fast as the machine allows, silent, with the time of every frame.
int benchDemo(const std::string& file);
// The game as driftle runs it, with the demo's bubble drawn as a ghost.
int raceDemo(const std::string& file);

}  // namespace driftle
