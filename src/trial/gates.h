// The trial's splits: gates across the level, each a segment in world pixels that every route from
// the start to the goal crosses (a full-width line on the climb, and on the last stretch a line
// from the top wall down to the unseen line, whose kill discs overlap up to the right wall). A run
// passes a gate at its first crossing by motion; a restart, an L or the goal's jump crosses
// nothing. Its time there is compared with the best's, found by replaying the best's demo.
#pragma once

#include <array>
#include <cstdint>

#include "sim/demo_file.h"
#include "sim/tick.h"
#include "trial/log.h"

namespace driftle {

struct Gate {
    float ax, ay, bx, by;  // world pixels
};

// In the order the widest lane crosses them first: five lines across the level's whole width as
// the route climbs, then one from the top wall to the unseen line's first spike (796, 340).
constexpr int kGateCount = 6;
inline constexpr std::array<Gate, kGateCount> kGates = {{
    {0, 2300, 1270, 2300},
    {0, 1850, 1270, 1850},
    {0, 1400, 1270, 1400},
    {0, 1000, 1270, 1000},
    {0, 600, 1270, 600},
    {796, 0, 796, 340},
}};

// Whether the motion from (x0, y0) to (x1, y1) crosses the gate: the two segments share a point.
bool crosses(const Gate& gate, float x0, float y0, float x1, float y1);

// A run's splits: its frame at each gate (0: not passed yet), and where its bubble stood in the
// world after the last frame.
struct Splits {
    std::array<std::uint32_t, kGateCount> at{};
    float lastX = kStartX - kStartXt;
    float lastY = kStartY - kStartYt;
};

// Notes the frame just ended in the log. Returns the gate the current run passed in it, or -1.
// (Here, a passed gate is where the sound of a gate would be cued.)
int noteGates(Splits& splits, const SessionLog& log, const FrameRecord& record, bool won);

// The splits of the demo's first winning run, played from a fresh game beside the live one (which
// it leaves as it was): those of the best, from best.demo. All 0 when it never wins.
Splits splitsOf(const Demo& demo);

}  // namespace driftle
