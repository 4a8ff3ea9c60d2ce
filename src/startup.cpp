#include "startup.h"

#include "frame.h"
#include "spikes.h"
#include "state.h"

namespace driftle {

void startState() {
    wall();
    reset();
    fillSpikeSlots(sf::CircleShape(kSlotRadius, kSlotPoints));
}

void openWindow(sf::RenderWindow& okno) {
    okno.create(sf::VideoMode(kWindowWidth, kWindowHeight, kWindowBits), kWindowTitle,
                sf::Style::Close);
    okno.setFramerateLimit(kFrameRate);
}

}  // namespace driftle
