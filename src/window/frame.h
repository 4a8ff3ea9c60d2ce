// The frame as the window shows it: a tick, then its picture, as the game's loop runs them. The
// tests and the benchmarks run whole frames through runFrame() (support/frame_driver.h, with
// scripted events and held keys); the game's loop and driftle-demo's sessions tick and draw in
// the same order themselves, around their own event drains. A frame's present is left to whoever
// owns the window.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

#include "sim/tick.h"
#include "window/draw.h"
#include "window/scene.h"
#include "window/window_size.h"

namespace driftle {

// One whole frame up to, not including, the present: the tick changes the game (`drain()` handles
// the pending events, `heldKeys()` is asked for the arrows after them), then the draw shows it.
template <typename DrainEvents, typename ReadHeldKeys>
void runFrame(sf::RenderTarget& target, Scene& scene, FrameRecord& record, DrainEvents&& drain,
              ReadHeldKeys&& heldKeys) {
    tick(record, drain, heldKeys);
    drawFrame(target, scene, record);
}

}  // namespace driftle
