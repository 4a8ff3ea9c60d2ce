/*
 * Turns the viewer's controls into a number of demo frames to run before each picture. control()
 * changes the ReplayPace, and framesBeforePicture() reads and advances it, so it must be called
 * exactly once per picture.
 */
#include "trial/replay_pace.h"

namespace driftle {

namespace {

// Frames per picture at each speed, as a fraction: a speed runs `frames` frames every `pictures`
// pictures.
struct Speed {
    unsigned frames, pictures;
    const char* text;
};
// Ordered from slowest to fastest, as Faster and Slower move by one place; the default index 2 in
// ReplayPace must stay at 1x.
constexpr Speed kReplaySpeeds[] = {
    {1, 4, "1/4x"}, {1, 2, "1/2x"}, {1, 1, "1x"}, {2, 1, "2x"}, {4, 1, "4x"}};
constexpr int kSpeeds = sizeof kReplaySpeeds / sizeof kReplaySpeeds[0];

}  // namespace

void control(ReplayPace& pace, ReplayControl what) {
    switch (what) {
        case ReplayControl::PauseOrResume:
            pace.paused = !pace.paused;
            pace.step = false;
            pace.waited = 0;
            break;
        case ReplayControl::Step:
            // Ignored while running; several steps asked for between two pictures run as one.
            pace.step = pace.paused;
            break;
        case ReplayControl::Faster:
            pace.speed = pace.speed + 1 < kSpeeds ? pace.speed + 1 : pace.speed;
            // A new speed starts its wait afresh, uncounted pictures of the old one included.
            pace.waited = 0;
            break;
        case ReplayControl::Slower:
            pace.speed = pace.speed > 0 ? pace.speed - 1 : 0;
            pace.waited = 0;
            break;
    }
}

unsigned framesBeforePicture(ReplayPace& pace) {
    if (pace.paused) {
        const bool step = pace.step;
        pace.step = false;
        return step ? 1 : 0;
    }
    const Speed& speed = kReplaySpeeds[pace.speed];
    // At 1/4x four calls return 0, 0, 0, 1; at 4x `pictures` is 1, so each call returns 4.
    if (++pace.waited < speed.pictures) {
        return 0;
    }
    pace.waited = 0;
    return speed.frames;
}

std::string speedText(const ReplayPace& pace) {
    return kReplaySpeeds[pace.speed].text;
}

}  // namespace driftle
