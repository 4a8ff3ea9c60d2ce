#include "lower_bound.h"

#include <algorithm>
#include <string>

#include "sim/motion.h"
#include "sim/state.h"
#include "sim/tick.h"

namespace driftle::bound {

namespace {

// Far more than either axis needs: a run that has not met its goal by then never will.
constexpr int kFrameLimit = 100000;

std::string at(int frame, const std::string& what) {
    return "frame " + std::to_string(frame) + ": " + what;
}

}  // namespace

void moveFrame(const HeldKeys& keys) {
    steer(keys);
    motionPhase();
}

AxisBound verticalBound() {
    startState();  // not paused, cap 6: nothing that could stop or slow the run
    HeldKeys up;
    up.up = true;
    AxisBound result;
    bool scrolling = false;
    for (int frame = 1; frame <= kFrameLimit; ++frame) {
        const float y0 = y;
        const float yt0 = yt;
        const float vy0 = vy;
        moveFrame(up);
        // The argument compares any run with this one, which must keep to one direction...
        if (!(vy <= vy0 && vy <= 0 && y <= y0 && yt >= yt0)) {
            result.broken = at(frame, "the run up does not keep going up");
            return result;
        }
        // ...stay below the top rule's edge and above the start, where no bound acts...
        if (!(y >= kScrollTop && y <= kStartY)) {
            result.broken = at(frame, "the bubble left the band from the top edge to the start");
            return result;
        }
        // ...and scroll in one piece: the offset stays at the bottom until the top rule first
        // acts, and from then on it acts in every frame.
        const bool topRule = y == kScrollTop && yt != yt0;
        if (scrolling && !topRule) {
            result.broken = at(frame, "the top rule stopped before the goal");
            return result;
        }
        if (!topRule && yt != kLowestYt) {
            result.broken = at(frame, "the offset moved before the top rule acted");
            return result;
        }
        scrolling = topRule;
        if (yt > kGoalYt) {
            result.frames = frame;
            return result;
        }
    }
    result.broken = "the run up never met the goal's vertical condition";
    return result;
}

AxisBound horizontalBound() {
    startState();
    HeldKeys right;
    right.right = true;
    AxisBound result;
    bool scrolled = false;
    for (int frame = 1; frame <= kFrameLimit; ++frame) {
        const float x0 = x;
        const float xt0 = xt;
        const float vx0 = vx;
        moveFrame(right);
        if (!(vx >= vx0 && vx >= 0 && x >= x0 && xt <= xt0)) {
            result.broken = at(frame, "the run right does not keep going right");
            return result;
        }
        if (!(x >= kStartX && x <= kRightBound)) {
            result.broken = at(frame, "the bubble left the band from the start to the right bound");
            return result;
        }
        // Three phases: no rule while the offset is at 0; the right rule in every frame that
        // begins with the offset above its limit; then no rule, the offset strictly below it.
        const bool rightRule = x == kScrollRight && xt != xt0;
        if (xt0 > kLowestXt) {
            if (scrolled && !rightRule) {
                result.broken = at(frame, "the right rule stopped above its limit");
                return result;
            }
            if (!rightRule && xt != kStartXt) {
                result.broken = at(frame, "the offset moved before the right rule acted");
                return result;
            }
        } else if (xt0 == kLowestXt) {
            result.broken = at(frame, "the scroll stopped exactly on its limit");
            return result;
        } else if (xt != xt0) {
            result.broken = at(frame, "the offset moved below its limit");
            return result;
        }
        scrolled = scrolled || rightRule;
        if (xt < kLowestXt && x > kGoalX) {
            result.frames = frame;
            return result;
        }
    }
    result.broken = "the run right never met the goal's horizontal conditions";
    return result;
}

std::string checkSteeringGrid() {
    // The grid, stepped out from 0 by the steering itself: grid[k + 61] holds k tenths.
    constexpr int kSteps = 61;
    float grid[2 * kSteps + 1];
    grid[kSteps] = 0;
    pause = false;
    for (int k = 1; k <= kSteps; ++k) {
        vx = grid[kSteps + k - 1];
        steer({false, true, false, false});
        grid[kSteps + k] = vx;
        vx = grid[kSteps - k + 1];
        steer({true, false, false, false});
        grid[kSteps - k] = vx;
    }
    for (int k = -kSteps; k < kSteps; ++k) {
        if (!(grid[kSteps + k] < grid[kSteps + k + 1])) {
            return "the grid is not increasing at " + std::to_string(k) + " tenths";
        }
    }
    // What sets a velocity besides the steering (a bound, the caps 6 and 1, a restart) sets a
    // value of the grid.
    for (const int k : {0, 10, -10, 60, -60}) {
        if (grid[kSteps + k] != static_cast<float>(k) / 10) {
            return "the grid misses " + std::to_string(k / 10);
        }
    }
    // A steering step starts within the cap of 6 and moves exactly one step per arrow, on both
    // axes; opposite arrows together leave the velocity where it was.
    for (int k = -60; k <= 60; ++k) {
        const float g = grid[kSteps + k];
        struct Case {
            HeldKeys keys;
            int step;
        };
        const Case cases[] = {
            {{true, false, false, false}, -1}, {{false, true, false, false}, 1},
            {{true, true, false, false}, 0},   {{false, false, true, false}, -1},
            {{false, false, false, true}, 1},  {{false, false, true, true}, 0},
        };
        for (const Case& c : cases) {
            vx = g;
            vy = g;
            steer(c.keys);
            const float moved = c.keys.left || c.keys.right ? vx : vy;
            if (moved != grid[kSteps + k + c.step]) {
                return "a steering step from " + std::to_string(k) + " tenths leaves the grid";
            }
        }
    }
    return "";
}

int spikeFreeWin(int limit) {
    startState();
    for (int frame = 1; frame <= limit; ++frame) {
        moveFrame({false, true, true, false});
        if (wygrana != 0) {
            return frame;
        }
    }
    return 0;
}

int lowerBound() {
    const AxisBound vertical = verticalBound();
    const AxisBound horizontal = horizontalBound();
    if (!vertical.broken.empty() || !horizontal.broken.empty() || !checkSteeringGrid().empty()) {
        return 0;
    }
    return std::max(vertical.frames, horizontal.frames);
}

}  // namespace driftle::bound
