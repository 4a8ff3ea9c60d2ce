// A replay's pace: how many of the demo's frames run before each picture at each speed, paused and
// stepped; whatever the controls, the frames run are the demo's, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trial/replay_pace.h"

namespace driftle {
namespace {

// The frames run before each of `pictures` pictures.
std::vector<unsigned> framesFor(ReplayPace& pace, int pictures) {
    std::vector<unsigned> frames;
    frames.reserve(static_cast<std::size_t>(pictures));
    for (int i = 0; i < pictures; ++i) {
        frames.push_back(framesBeforePicture(pace));
    }
    return frames;
}

TEST(ReplayPace, EachSpeedRunsItsShareOfFramesPerPicture) {
    struct Case {
        std::vector<ReplayControl> controls;
        const char* speed;
        std::vector<unsigned> frames;
    };
    using C = ReplayControl;
    const Case cases[] = {
        {{}, "1x", {1, 1, 1, 1, 1, 1, 1, 1}},
        {{C::Faster}, "2x", {2, 2, 2, 2, 2, 2, 2, 2}},
        {{C::Faster, C::Faster}, "4x", {4, 4, 4, 4, 4, 4, 4, 4}},
        {{C::Faster, C::Faster, C::Faster}, "4x", {4, 4, 4, 4, 4, 4, 4, 4}},
        {{C::Slower}, "1/2x", {0, 1, 0, 1, 0, 1, 0, 1}},
        {{C::Slower, C::Slower}, "1/4x", {0, 0, 0, 1, 0, 0, 0, 1}},
        {{C::Slower, C::Slower, C::Slower}, "1/4x", {0, 0, 0, 1, 0, 0, 0, 1}},
        {{C::Slower, C::Faster}, "1x", {1, 1, 1, 1, 1, 1, 1, 1}},
        // Paused, nothing runs; a step runs one frame, once.
        {{C::PauseOrResume}, "1x", {0, 0, 0, 0, 0, 0, 0, 0}},
        {{C::PauseOrResume, C::Step}, "1x", {1, 0, 0, 0, 0, 0, 0, 0}},
        {{C::PauseOrResume, C::Step, C::Step}, "1x", {1, 0, 0, 0, 0, 0, 0, 0}},
        {{C::Faster, C::PauseOrResume, C::Step}, "2x", {1, 0, 0, 0, 0, 0, 0, 0}},
        // A step while running does nothing; resumed, the speed is as it was.
        {{C::Step}, "1x", {1, 1, 1, 1, 1, 1, 1, 1}},
        {{C::Slower, C::PauseOrResume, C::PauseOrResume}, "1/2x", {0, 1, 0, 1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        ReplayPace pace;
        std::string name;
        for (const ReplayControl control : c.controls) {
            driftle::control(pace, control);
            name += std::to_string(static_cast<int>(control)) + " ";
        }
        SCOPED_TRACE(name);
        EXPECT_EQ(speedText(pace), c.speed);
        EXPECT_EQ(framesFor(pace, 8), c.frames);
    }
}

TEST(ReplayPace, AStepAskedForBetweenPicturesRunsOneFrameAtTheNext) {
    ReplayPace pace;
    control(pace, ReplayControl::PauseOrResume);
    EXPECT_EQ(framesFor(pace, 3), (std::vector<unsigned>{0, 0, 0}));
    control(pace, ReplayControl::Step);
    EXPECT_EQ(framesFor(pace, 3), (std::vector<unsigned>{1, 0, 0}));
    control(pace, ReplayControl::PauseOrResume);
    EXPECT_EQ(framesFor(pace, 3), (std::vector<unsigned>{1, 1, 1}));
}

}  // namespace
}  // namespace driftle
