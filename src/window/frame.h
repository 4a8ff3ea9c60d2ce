// The frame as the window shows it: a tick, then its picture. The game's loop, driftle-demo and
// the tests run runFrame() (the tests with scripted events and held keys); a frame's present is
// left to whoever owns the window.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

#include "sim/tick.h"
#include "window/draw.h"
#include "window/scene.h"

namespace driftle {

// Window settings.
constexpr unsigned kWindowWidth = 600;
constexpr unsigned kWindowHeight = 650;
constexpr unsigned kWindowBits = 32;
constexpr const char* kWindowTitle = "Driftle";

// One whole frame up to, not including, the present: the tick changes the game (`drain()` handles
// the pending events, `heldKeys()` is asked for the arrows after them), then the draw shows it.
template <typename DrainEvents, typename ReadHeldKeys>
void runFrame(sf::RenderTarget& target, Scene& scene, FrameRecord& record, DrainEvents&& drain,
              ReadHeldKeys&& heldKeys) {
    tick(record, drain, heldKeys);
    drawFrame(target, scene, record);
}

}  // namespace driftle
