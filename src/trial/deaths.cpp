/*
 * Updates the death tallies from one finished frame and keeps where the last death happened.
 */
#include "trial/deaths.h"

namespace driftle {

void noteDeaths(Deaths& deaths, const SessionLog& log, const FrameRecord& record, bool won) {
    if (log.restartedByR || won) {
        // Cleared before the death is counted, so a death in the same frame as a win leaves 1, not
        // 0.
        deaths.sinceRetry = 0;
    }
    if (!record.spikeRestarted) {
        return;
    }
    ++deaths.sinceRetry;
    ++deaths.inSession;
    // The record holds the placement the pass tested, before the restart.
    const int i = killingSpike(record.bubbleX, record.bubbleY, record.worldX, record.worldY);
    deaths.spike = i;
    deaths.bubbleX = record.bubbleX;
    deaths.bubbleY = record.bubbleY;
    // Without a spike number above 0 the bubble's own centre is used and cx is not read.
    deaths.spikeX = i > 0 ? cx[i] + record.worldX : record.bubbleX;
    deaths.spikeY = i > 0 ? cy[i] + record.worldY : record.bubbleY;
    deaths.burstLeft = kBurstPictures;
    if (i > kLastDrawnSpike) {
        deaths.revealed[i] = true;
    }
}

}  // namespace driftle
