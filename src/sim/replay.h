// Demos played through the tick: a recorded frame's input handled as the drain would, check's run
// of a whole demo, and the path of a demo's bubble that a race draws as a ghost. Recording notes
// the input at the frame's two seams (the events the drain handles, the arrows the steering reads).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "sim/demo_file.h"
#include "sim/tick.h"

namespace driftle {

// Notes in `frame` an event that the game's drain is about to handle. A mouse move or click right
// after another of its kind does nothing more than the first, so only the first is noted.
void recordInput(const InputEvent& event, DemoFrame& frame);

// Handles a recorded frame's events in order, as the drain would, writing D lines to `out`.
void handleRecorded(const DemoFrame& frame, std::ostream& out);

// One recorded frame through the tick.
void tickRecorded(FrameRecord& record, const DemoFrame& frame, std::ostream& out);
// One recorded frame through the tick, nothing drawn; returns whether a spike restarted the run.
bool simulateRecordedFrame(const DemoFrame& frame, std::ostream& out);
// Whether the run has reached the goal.
bool wonNow();

// What `check` finds: the frames, the frames in which a spike restarted the run, and the first
// frame at whose end the run was won (0 for none).
struct CheckResult {
    std::uint32_t frames = 0;
    std::uint32_t restarts = 0;
    std::uint32_t won = 0;
};

// Runs every frame of the demo through the tick from the current state (a fresh start in the
// program), with D lines going to `out`. `after()` is called after each frame.
template <typename AfterFrame>
CheckResult simulateDemo(const Demo& demo, std::ostream& out, AfterFrame&& after);
CheckResult simulateDemo(const Demo& demo, std::ostream& out);

// What check finds of the demo, run from a fresh game beside the live one, which it leaves as it
// was.
CheckResult checkAside(const Demo& demo);

// The four lines of `check`: frames, restarts, won and the final state as the D line writes it.
void printCheck(std::ostream& out, const CheckResult& result);

// --- A demo's bubble, raced as a ghost ---

// A point of the level, in world pixels.
struct WorldPoint {
    float x, y;
};

// Where the demo's bubble starts and where it was after each of its frames, and what check finds.
struct Ghost {
    WorldPoint start{};
    std::vector<WorldPoint> path;
    CheckResult result;
};

// Runs the demo from a fresh game, as check does, and puts the state back as it was: the game the
// ghost is raced in goes on exactly as it would without it.
Ghost traceGhost(const Demo& demo);

template <typename AfterFrame>
CheckResult simulateDemo(const Demo& demo, std::ostream& out, AfterFrame&& after) {
    CheckResult result;
    for (const DemoRun& run : demo.runs()) {
        for (std::uint32_t n = 0; n < run.count; ++n) {
            ++result.frames;
            if (simulateRecordedFrame(run.frame, out)) {
                ++result.restarts;
            }
            if (wonNow() && result.won == 0) {
                result.won = result.frames;
            }
            after();
        }
    }
    return result;
}

}  // namespace driftle
