// The pace of a replay in driftle-demo's play, as its controls set it: running at a quarter, half,
// once, twice or four times the game's pace, or paused, when a step runs one frame. However it is
// played, the replay runs the same frames in the same order: only how many of them come between
// two pictures changes.
#pragma once

#include <string>

namespace driftle {

struct ReplayPace {
    int speed = 2;  // of kReplaySpeeds: once the game's pace
    bool paused = false;
    bool step = false;    // a step asked for while paused
    unsigned waited = 0;  // pictures shown since the last frame, at the slow speeds
};

// Space, the Right arrow (a step, while paused), Up and Down.
enum class ReplayControl { PauseOrResume, Step, Faster, Slower };
void control(ReplayPace& pace, ReplayControl what);

// How many of the demo's frames run before the next picture is shown (one picture every sixtieth
// of a second): 4 or 2 at the fast speeds, 1, or at the slow ones 1 every 2 or 4 pictures, and 0
// while paused but for a step.
unsigned framesBeforePicture(ReplayPace& pace);

// "1/4x", "1/2x", "1x", "2x", "4x".
std::string speedText(const ReplayPace& pace);

}  // namespace driftle
