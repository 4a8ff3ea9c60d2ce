// The trial's deaths: each spike's restart counted (since the last R or win, and in the session),
// the spike that killed found, and an unseen spike revealed once it has killed. What the window
// shows of them (a burst, an outline) is drawn from here.
#pragma once

#include <cstdint>

#include "sim/spikes.h"
#include "sim/tick.h"
#include "trial/log.h"

namespace driftle {

// How many pictures a death's burst stays over the new run: about half a second. Counted in
// pictures, not frames run, so a run that waits after its death still shows it.
constexpr int kBurstPictures = 30;

struct Deaths {
    std::uint32_t sinceRetry = 0;  // since the last R or win
    std::uint32_t inSession = 0;
    // The last death, in screen pixels as its frame placed them: the bubble's centre and the
    // killing spike's.
    int spike = 0;
    float bubbleX = 0, bubbleY = 0;
    float spikeX = 0, spikeY = 0;
    int burstLeft = 0;  // pictures the burst has still to show
    // The unseen spikes that have killed in this session, drawn from then on.
    bool revealed[kSpikeSlots] = {};
};

// Notes the frame just ended in the log: a spike's restart is a death; an R or a win starts the
// count since again.
void noteDeaths(Deaths& deaths, const SessionLog& log, const FrameRecord& record, bool won);

}  // namespace driftle
