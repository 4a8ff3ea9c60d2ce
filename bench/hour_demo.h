// An hour of random play as a demo (216,000 frames): held arrows that change every few frames,
// now and then a key command or a mouse move, the way a player's recording looks. The same every
// time (a fixed seed).
#pragma once

#include <random>

#include "sim/demo_file.h"

namespace driftle::bench {

constexpr std::uint32_t kHourFrames = 60u * 60u * 60u;

inline Demo hourOfPlay() {
    std::mt19937 pick(20261215);
    // D, P, S, L, V and R, and two keys without a command.
    const int commands[] = {3, 15, 18, 11, 21, 17, 0, 57};
    Demo demo;
    DemoFrame frame;
    std::uint32_t frames = 0;
    while (frames < kHourFrames) {
        frame.events.clear();
        const unsigned arrows = pick() % 16;
        frame.held.left = (arrows & 1u) != 0;
        frame.held.right = (arrows & 2u) != 0;
        frame.held.up = (arrows & 4u) != 0;
        frame.held.down = (arrows & 8u) != 0;
        const auto run = std::min<std::uint32_t>(1 + pick() % 6, kHourFrames - frames);
        // A frame with a key press or a mouse move, then the arrows held for the run.
        if (pick() % 8 == 0) {
            DemoFrame pressed = frame;
            InputEvent event;
            if (pick() % 2 == 0) {
                event.kind = InputEvent::KeyPress;
                event.key = static_cast<std::int8_t>(commands[pick() % 8]);
            } else {
                event.kind = InputEvent::MouseMove;
            }
            pressed.events.push_back(event);
            demo.append(pressed);
            ++frames;
            if (frames == kHourFrames) {
                break;
            }
        }
        demo.append(frame, std::min<std::uint32_t>(run, kHourFrames - frames));
        frames += std::min<std::uint32_t>(run, kHourFrames - frames);
    }
    return demo;
}

}  // namespace driftle::bench
