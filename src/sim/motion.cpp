#include "sim/motion.h"

#include <cmath>

#include "sim/state.h"

namespace driftle {

namespace {

// Keeps a velocity on the grid of tenths after each step, so that it never drifts.
float roundToTenth(float value) {
    return std::roundf(value * 10.0f) / 10.0f;
}

// Strict tests: a centre exactly on a bound keeps its velocity.
void keepInside(float& position, float& velocity, float low, float high) {
    if (position < low) {
        velocity = 0;
        position = low;
    } else if (position > high) {
        velocity = 0;
        position = high;
    }
}

}  // namespace

void steer(const HeldKeys& keys) {
    if (pause) {
        return;
    }
    if (keys.left) {
        vx = roundToTenth(vx - kVelocityStep);
    }
    if (keys.right) {
        vx = roundToTenth(vx + kVelocityStep);
    }
    if (keys.up) {
        vy = roundToTenth(vy - kVelocityStep);
    }
    if (keys.down) {
        vy = roundToTenth(vy + kVelocityStep);
    }
}

void moveBubble() {
    keepInside(x, vx, kLeftBound, kRightBound);
    keepInside(y, vy, kTopBound, kBottomBound);
    x = x + vx;
    y = y + vy;
    // The cap acts after the move: a key that pushes past it still moves the bubble once by v+0.1.
    const float cap = static_cast<float>(v);
    if (vx >= cap) {
        vx = cap;
    }
    if (vy >= cap) {
        vy = cap;
    }
    if (vx <= -cap) {
        vx = -cap;
    }
    if (vy <= -cap) {
        vy = -cap;
    }
}

void scrollAndGoal() {
    // Each rule tests the offset before changing it, so the last step may pass the limit by up to
    // one frame's velocity.
    if (x >= kScrollRight && xt > kLowestXt) {
        x = kScrollRight;
        xt = xt - vx;
    }
    if (x <= kScrollLeft && xt < 0) {
        x = kScrollLeft;
        xt = xt - vx;
    }
    if (y >= kScrollBottom && yt > kLowestYt) {
        y = kScrollBottom;
        yt = yt - vy;
    }
    if (y <= kScrollTop && yt < 0) {
        y = kScrollTop;
        yt = yt - vy;
    }
    if (yt > kGoalYt && xt < kLowestXt && x > kGoalX) {
        x = kWonX;
        y = kWonY;
        wygrana = 1;
    }
}

}  // namespace driftle
