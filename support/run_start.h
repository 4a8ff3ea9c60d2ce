// What the tests expect of a restart: the run back at its start, as reset() puts it.
#pragma once

#include <gtest/gtest.h>

#include "sim/state.h"

namespace driftle::testing {

// The bubble on the start pad at rest, the offsets at the level's bottom left, the clock at 0 and
// no win; the failure names what is elsewhere.
inline ::testing::AssertionResult runAtItsStart() {
    // As the player sees it, not as the constants say it: a wrong constant must fail here.
    const bool placed =
        x == 150.0f && y == 600.0f && vx == 0 && vy == 0 && xt == 0 && yt == -2100.0f;
    if (placed && czas == 0 && wygrana == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "x " << x << " y " << y << " vx " << vx << " vy " << vy << " xt " << xt << " yt "
           << yt << " czas " << czas << " wygrana " << wygrana;
}

}  // namespace driftle::testing
