/*
 * Finds the centred corner axis by axis, then moves the window there.
 */
#include "window/placement.h"

#include <SFML/Window/VideoMode.hpp>

namespace driftle {

namespace {

// Comparing first keeps the unsigned difference from wrapping; 1080 and 650 give 215.
int centredOnAxis(unsigned screen, unsigned size) {
    return size < screen ? static_cast<int>((screen - size) / 2) : 0;
}

}  // namespace

sf::Vector2i centredOn(sf::Vector2u screen, sf::Vector2u size) {
    return {centredOnAxis(screen.x, size.x), centredOnAxis(screen.y, size.y)};
}

void placeOnScreen(sf::Window& window) {
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    window.setPosition(centredOn({desktop.width, desktop.height}, window.getSize()));
}

}  // namespace driftle
