/*
 * Creates the game window, closable but not resizable, and caps its frame rate.
 */
#include "startup.h"

#include "frame.h"

namespace driftle {

void openWindow(sf::RenderWindow& okno) {
    okno.create(sf::VideoMode(kWindowWidth, kWindowHeight, kWindowBits), kWindowTitle,
                sf::Style::Close);
    okno.setFramerateLimit(kFrameRate);
}

}  // namespace driftle
