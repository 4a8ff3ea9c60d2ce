// driftle-demo's commands that show the game in its window: record, play, bench and race.
#pragma once

#include <string>

namespace driftle {

// Plays the game as driftle does, and writes every frame's input to the file NAME when it ends (an
// existing file is replaced only with `force`). Ctrl-C and the like end it as Escape does.
int recordSession(const std::string& name, bool force);
// The demo at the game's pace, printing what the recording printed; its last frame stays in the
// window until Escape or the close button.
int playDemo(const std::string& file);
// The demo drawn as fast as the machine allows, silent, with the time of every frame.
int benchDemo(const std::string& file);
// The time trial: the game as driftle runs it, against the ghost of the demo FILE, or (FILE empty)
// of the player's best, or of the shipped winning flight until there is one. Every run is timed,
// a winning run faster than the best is kept as the new best, and the whole session as the last.
int raceSession(const std::string& file);

}  // namespace driftle
