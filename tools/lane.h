// The room the bubble has between the spikes: how far its centre is from every kill zone, measured
// as the game measures a touch (the centres' distance, in the game's float arithmetic, against
// the touch distance), over every spike of the level, the unseen line included. Shared by the
// widest lane's search and the flight along it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "sim/motion.h"
#include "sim/spikes.h"
#include "sim/state.h"

namespace driftle::lane {

// The room at the bubble's current position: its centre's least distance to a spike centre, less
// the touch distance. Negative would be a touch.
inline float roomNow() {
    float least = 1e9f;
    for (int i = 1; i <= kSpikeCount; ++i) {
        const float dx = x - cx[i] - xt;
        const float dy = y - cy[i] - yt;
        least = std::min(least, std::sqrt(dx * dx + dy * dy));
    }
    return least - kHitDistance;
}

// The room at a world point, by the same arithmetic with the world offsets at 0.
inline float roomAt(float wx, float wy) {
    float least = 1e9f;
    for (int i = 1; i <= kSpikeCount; ++i) {
        const float dx = wx - static_cast<float>(cx[i]);
        const float dy = wy - static_cast<float>(cy[i]);
        least = std::min(least, std::sqrt(dx * dx + dy * dy));
    }
    return least - kHitDistance;
}

// The world points the bubble's centre can reach: each axis's window bounds widened by its scroll
// range (x from 25 to 575 - (-670), y from 25 to 625 - (-2100)).
constexpr int kMinX = static_cast<int>(kLeftBound);
constexpr int kMaxX = static_cast<int>(kRightBound - kLowestXt);
constexpr int kMinY = static_cast<int>(kTopBound);
constexpr int kMaxY = static_cast<int>(kBottomBound - kLowestYt);
constexpr int kCols = kMaxX - kMinX + 1;
constexpr int kRows = kMaxY - kMinY + 1;

inline int cell(int wx, int wy) {
    return (wy - kMinY) * kCols + (wx - kMinX);
}
inline int cellX(int c) {
    return c % kCols + kMinX;
}
inline int cellY(int c) {
    return c / kCols + kMinY;
}

// The room at every reachable world point.
inline std::vector<float> roomMap() {
    std::vector<float> room(static_cast<std::size_t>(kCols) * kRows);
    for (int wy = kMinY; wy <= kMaxY; ++wy) {
        for (int wx = kMinX; wx <= kMaxX; ++wx) {
            room[static_cast<std::size_t>(cell(wx, wy))] =
                roomAt(static_cast<float>(wx), static_cast<float>(wy));
        }
    }
    return room;
}

// Where a run starts, in world points, and the corner where it is won: right of 1240 (x past 570
// once the view has scrolled to its right end) and above 238 (y held at 200 while the view
// scrolls past yt = -38).
constexpr int kStartWorldX = static_cast<int>(kStartX - kStartXt);
constexpr int kStartWorldY = static_cast<int>(kStartY - kStartYt);
constexpr int kGoalWorldX = static_cast<int>(kGoalX - kLowestXt) + 1;
constexpr int kGoalWorldY = static_cast<int>(kScrollTop - kGoalYt) - 1;

inline bool inGoal(int wx, int wy) {
    return wx >= kGoalWorldX && wy <= kGoalWorldY;
}

}  // namespace driftle::lane
