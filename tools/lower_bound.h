// The fewest frames in which any run can win, from the motion and scroll rules alone.
//
// Each axis is run on its own through the game's own steering, motion and scroll functions, with
// the arrow that leads to the goal held from the start: Up for the vertical offset, Right for the
// horizontal conditions. docs/fastest-run.md proves that no run (no L before the first S) can meet
// an axis's part of the goal test sooner, given the premises that these runs check as they go:
// if one fails, the argument does not hold for this game and the axis says which.
#pragma once

#include <string>

#include "sim/input.h"

namespace driftle::bound {

// One frame of motion as the game runs it, spikes left out: steering, then the move, the
// scrolling and the goal test.
void moveFrame(const HeldKeys& keys);

struct AxisBound {
    // The first frame at whose end the axis's part of the goal test holds; 0 if none did.
    int frames = 0;
    // The premise of the argument that failed, at which frame; empty when they all held.
    std::string broken;
};

// Up held from the start: the first frame that ends with yt > -38.
AxisBound verticalBound();

// Right held from the start: the first frame that ends with xt < -670 and x > 570.
AxisBound horizontalBound();

// The velocity grid: every value a velocity can hold is one of 121 values, each held arrow moves
// it exactly one step along them, and two opposite arrows leave it alone. Returns the first fact
// that fails, or an empty string.
std::string checkSteeringGrid();

// Right and Up held from the start with no spike in the level: the frame that ends won (0 if
// none within `limit`). Equal to the bound, it shows that the bound cannot be raised without the
// spikes.
int spikeFreeWin(int limit = 10000);

// The lower bound: the later of the two axes (0 when a premise fails).
int lowerBound();

}  // namespace driftle::bound
