// The game's window: its size in pixels, its colour depth and its title. The picture the game
// draws is exactly this size wherever it is shown.
#pragma once

namespace driftle {

constexpr unsigned kWindowWidth = 600;
constexpr unsigned kWindowHeight = 650;
constexpr unsigned kWindowBits = 32;
constexpr const char* kWindowTitle = "Driftle";

}  // namespace driftle
