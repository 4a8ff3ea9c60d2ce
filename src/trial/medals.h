// The trial's medals, in frames: a won run at or under a mark earns it. Bronze for a clean finish
// at an easy pace (the shipped winning flight's 28.98 s earns it), silver for beating the guided
// flight along the widest lane (26.15 s) clearly, gold for a practised hand taking the lane's
// squeezes tight (1.5 times the record); the record is the machine-searched route's (717 frames,
// which passes a kill disc at 0.04 px), and no run can cross the proven bound (572 frames).
#pragma once

#include <cstdint>

namespace driftle {

constexpr std::uint32_t kBronzeFrames = 1800;  // 30.00 s
constexpr std::uint32_t kSilverFrames = 1380;  // 23.00 s
constexpr std::uint32_t kGoldFrames = 1080;    // 18.00 s
constexpr std::uint32_t kRecordFrames = 717;   // 11.95 s
constexpr std::uint32_t kBoundFrames = 572;    // 9.53 s

enum class Medal { None, Bronze, Silver, Gold, Record };

// The medal of a won run of this time; none for a run that may not be a best (it loaded a
// snapshot saved before it began), or for no time at all.
Medal medalFor(std::uint32_t time, bool mayBeBest);

const char* medalName(Medal medal);

}  // namespace driftle
