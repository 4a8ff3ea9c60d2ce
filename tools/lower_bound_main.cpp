// Prints the fewest frames in which a run can win: first the best bound proved, counting the
// spikes, then the bound from the motion and scroll rules alone that it builds on, with the runs
// and the premises of their arguments (docs/fastest-run.md). Exit status 1 when a premise fails.
//
// usage: lower_bound
#include <algorithm>
#include <cstdio>
#include <string>

#include "lower_bound.h"
#include "sim/state.h"
#include "spike_bound.h"

namespace driftle {
namespace {

double seconds(int frames) {
    return static_cast<double>(frames) / kFrameRate;
}

}  // namespace

// What main prints, and its status.
int printBounds() {
    const bound::AxisBound vertical = bound::verticalBound();
    const bound::AxisBound horizontal = bound::horizontalBound();
    const std::string grid = bound::checkSteeringGrid();
    const bound::SpikeBound spikes = bound::spikeBound();
    bool holds = true;
    for (const std::string& broken : {vertical.broken, horizontal.broken, grid, spikes.broken}) {
        if (!broken.empty()) {
            std::printf("premise broken: %s\n", broken.c_str());
            holds = false;
        }
    }
    if (!holds) {
        return 1;
    }
    std::printf("lower bound: %d frames (%.2f s)\n", spikes.frames, seconds(spikes.frames));
    std::printf("  counting the spikes, for every run that never presses L\n");
    std::printf(
        "  every chain of free world points from the start to the top, at most %.1f apart "
        "on each axis:\n",
        static_cast<double>(bound::kStep));
    std::printf(
        "  its points alone force %d, tightest at world (%d, %d): that high at frame %d at the "
        "earliest,\n  and %d frames from that x to the goal; with the climbs between its points, "
        "%d\n",
        spikes.pointFrames, spikes.gateX, spikes.gateY, spikes.gateClimb, spikes.gateRun,
        spikes.frames);
    std::printf(
        "  the premises hold: world steps, kill discs by the spike pass, the run up, the "
        "runs right from the start and from every screen x\n");
    const int frames = std::max(vertical.frames, horizontal.frames);
    std::printf(
        "from the motion and scroll rules alone: %d frames (%.2f s), for every run without "
        "an L before its first S\n",
        frames, seconds(frames));
    std::printf("  vertical:   yt > -38 first at the end of frame %d, Up held from the start\n",
                vertical.frames);
    std::printf("  horizontal: xt < -670 and x > 570 first at the end of frame %d, Right held\n",
                horizontal.frames);
    std::printf("  the premises of the argument hold on both runs and the velocity grid\n");
    const int free = bound::spikeFreeWin();
    std::printf("  with no spikes, Right and Up held from the start win in frame %d%s\n", free,
                free == frames ? ": no bound from the rules alone can be higher" : "");
    return 0;
}

}  // namespace driftle

int main() {
    return driftle::printBounds();
}
