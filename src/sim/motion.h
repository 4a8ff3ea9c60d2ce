// Motion: steering from the held arrow keys, the window bounds, the bubble's move and the speed
// cap; then the scrolling of the world and the goal test.
#pragma once

#include "sim/input.h"
#include "sim/state.h"

namespace driftle {

// Velocity change per held key and frame.
constexpr float kVelocityStep = 0.1f;
// Window bounds of the bubble's centre.
constexpr float kLeftBound = 25.0f;
constexpr float kRightBound = 575.0f;
constexpr float kTopBound = 25.0f;
constexpr float kBottomBound = 625.0f;
// Edges of the middle zone where the world starts to scroll.
constexpr float kScrollRight = 400.0f;
constexpr float kScrollLeft = 200.0f;
constexpr float kScrollBottom = 450.0f;
constexpr float kScrollTop = 200.0f;
// The goal: the top right corner of the level.
constexpr float kGoalYt = -38.0f;
constexpr float kGoalX = 570.0f;
constexpr float kWonX = 1180.0f;
constexpr float kWonY = 300.0f;

// Each held arrow changes its velocity by 0.1, rounded back to the tenth. Does nothing while
// paused.
void steer(const HeldKeys& keys);

// Window bounds (before the move), the move, then the speed cap (after it).
void moveBubble();

// The four scroll rules, then the goal test.
void scrollAndGoal();

}  // namespace driftle
