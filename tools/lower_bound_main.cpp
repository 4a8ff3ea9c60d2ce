// Prints the fewest frames in which any run can win, with the two runs it rests on and the
// premises of its argument (docs/fastest-run.md). Exit status 1 when a premise fails.
//
// usage: lower_bound
#include <algorithm>
#include <cstdio>
#include <string>

#include "lower_bound.h"
#include "sim/state.h"

int main() {
    const driftle::bound::AxisBound vertical = driftle::bound::verticalBound();
    const driftle::bound::AxisBound horizontal = driftle::bound::horizontalBound();
    const std::string grid = driftle::bound::checkSteeringGrid();
    bool holds = true;
    for (const std::string& broken : {vertical.broken, horizontal.broken, grid}) {
        if (!broken.empty()) {
            std::printf("premise broken: %s\n", broken.c_str());
            holds = false;
        }
    }
    if (!holds) {
        return 1;
    }
    const int frames = std::max(vertical.frames, horizontal.frames);
    std::printf("lower bound: %d frames (%.2f s)\n", frames,
                static_cast<double>(frames) / driftle::kFrameRate);
    std::printf("  vertical:   yt > -38 first at the end of frame %d, Up held from the start\n",
                vertical.frames);
    std::printf("  horizontal: xt < -670 and x > 570 first at the end of frame %d, Right held\n",
                horizontal.frames);
    std::printf("  the premises of the argument hold on both runs and the velocity grid\n");
    const int free = driftle::bound::spikeFreeWin();
    std::printf("  with no spikes, Right and Up held from the start win in frame %d%s\n", free,
                free == frames ? ": no bound from the rules alone can be higher" : "");
    return 0;
}
