// Where a new window opens: centred on the screen by its width and by its height, and wholly on it
// where it fits. (SFML 2.5.1 on X11 centres a new window by the screen's width on both axes, which
// puts the bottom of a 650-pixel window below a 1920x1080 screen.)
#pragma once

#include <SFML/Window/Window.hpp>

namespace driftle {

// The top left corner of a window of `size` on a screen of `screen`: centred on each axis, at 0
// on an axis the window does not fit, so that its top left part stays on screen.
sf::Vector2i centredOn(sf::Vector2u screen, sf::Vector2u size);

// Moves a window just made to its centred place on the desktop.
void placeOnScreen(sf::Window& window);

}  // namespace driftle
