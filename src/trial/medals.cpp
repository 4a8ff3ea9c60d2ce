/*
 * Ranks a won run's frame count against the fixed marks and gives each medal its display text.
 */
#include "trial/medals.h"

namespace driftle {

Medal medalFor(std::uint32_t time, bool mayBeBest) {
    if (time == 0 || !mayBeBest) {
        return Medal::None;
    }
    // Tested from the smallest mark up, so the first match is the best medal: 1200 misses 717 and
    // 1080, then earns Silver.
    if (time <= kRecordFrames) {
        return Medal::Record;
    }
    if (time <= kGoldFrames) {
        return Medal::Gold;
    }
    if (time <= kSilverFrames) {
        return Medal::Silver;
    }
    if (time <= kBronzeFrames) {
        return Medal::Bronze;
    }
    return Medal::None;
}

const char* medalName(Medal medal) {
    switch (medal) {
        case Medal::Record:
            return "RECORD";
        case Medal::Gold:
            return "GOLD";
        case Medal::Silver:
            return "SILVER";
        case Medal::Bronze:
            return "BRONZE";
        case Medal::None:
            break;
    }
    return "NO MEDAL";
}

}  // namespace driftle
