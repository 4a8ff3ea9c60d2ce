// Start-up: the one way the game, its companion programs, the tests and the tools make the game's
// state and scene, so that they cannot drift apart. (The state's own part, startState(), is in
// sim/tick.h, for what runs without a window.)
#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

#include <ostream>
#include <string>

#include "sim/tick.h"
#include "window/scene.h"

namespace driftle {

// Whether a window can be opened at all. The window library ends the process when there is no
// display to open one on, so this asks first; `reason` says why not, in one line.
bool canOpenWindows(std::string& reason);

// Opens the game's window: 600 by 650 pixels, 32 bits, titled "Driftle", with a close button only
// (not resizable), held to 60 frames a second.
void openWindow(sf::RenderWindow& okno);

// The whole start-up in the game's order: the state; the font, texts, textures and backgrounds;
// then `openWindow()`; then the idle marker, the bubble and the fixed strings; last the key list,
// written to `out` once the window is open.
template <typename OpenWindow>
void startGame(Scene& scene, OpenWindow&& openWindow, std::ostream& out) {
    startState();
    loadScene(scene);
    openWindow();
    finishScene(scene);
    printKeyList(out);
}

}  // namespace driftle
