#include "trial/gates.h"

#include <ostream>

#include "sim/input.h"
#include "sim/state.h"

namespace driftle {

namespace {

// Which side of the line through a to b the point p lies on: the sign of the cross product.
float side(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

bool loadedIn(const DemoFrame& frame) {
    for (const InputEvent& event : frame.events) {
        if (event.isPress(Key::L)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool crosses(const Gate& gate, float x0, float y0, float x1, float y1) {
    const float s0 = side(gate.ax, gate.ay, gate.bx, gate.by, x0, y0);
    const float s1 = side(gate.ax, gate.ay, gate.bx, gate.by, x1, y1);
    const float t0 = side(x0, y0, x1, y1, gate.ax, gate.ay);
    const float t1 = side(x0, y0, x1, y1, gate.bx, gate.by);
    // A point on the gate's line counts as on one side, so it is not crossed twice.
    return ((s0 > 0) != (s1 > 0)) && ((t0 > 0) != (t1 > 0));
}

int noteGates(Splits& splits, const SessionLog& log, const FrameRecord& record, bool won) {
    const float nowX = x - xt;
    const float nowY = y - yt;
    const float fromX = splits.lastX;
    const float fromY = splits.lastY;
    splits.lastX = nowX;
    splits.lastY = nowY;
    if (record.spikeRestarted || log.restartedByR) {
        splits.at = {};
        return -1;
    }
    // A load moves the bubble without motion; the goal's jump puts it beyond the level; a run
    // already won has its splits.
    if (loadedIn(log.frame) || won || log.won) {
        return -1;
    }
    for (int g = 0; g < kGateCount; ++g) {
        if (splits.at[g] == 0 && crosses(kGates[g], fromX, fromY, nowX, nowY)) {
            splits.at[g] = runFrames(log);
            return g;
        }
    }
    return -1;
}

Splits splitsOf(const Demo& demo) {
    Splits splits;
    Splits won;
    replayBeside(demo, [&](const SessionLog& log, const FrameRecord& record, bool justWon) {
        noteGates(splits, log, record, justWon);
        if (justWon) {
            won = splits;
        }
        return justWon;
    });
    return won;
}

}  // namespace driftle
