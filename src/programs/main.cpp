// Driftle: steer the bubble from the bottom left of the level to its top right corner without
// touching a spike.
#include <SFML/Graphics/RenderWindow.hpp>

#include <iostream>
#include <string>

#include "platform/platform.h"
#include "sim/tick.h"
#include "window/draw.h"
#include "window/events.h"
#include "window/startup.h"

int main() {
    namespace game = driftle;

    // A console line that cannot be written is simply lost: a reader that has gone away must not
    // end the game. Without a display the window library would abort: say so and stop instead.
    game::platform::ignoreBrokenPipe();
    std::string reason;
    if (!game::canOpenWindows(reason)) {
        std::cerr << "driftle: " << reason << std::endl;
        return 1;
    }

    // The state, the scene and the window held to 60 frames a second; the key list once it is
    // open.
    game::Scene scene;
    sf::RenderWindow okno;
    game::startGame(
        scene, [&] { game::openWindow(okno); }, std::cout);
    if (!okno.isOpen()) {
        std::cerr << "driftle: the game window could not be opened" << std::endl;
        return 1;
    }

    // The loop: the tick moves the game, the draw shows it, the present puts it on the screen.
    game::FrameRecord record;
    while (okno.isOpen()) {
        sf::Event zdarzenie;
        game::tick(
            record, [&] { game::drainEvents(okno, zdarzenie, std::cout); }, game::readHeldKeys);
        game::drawFrame(okno, scene, record);
        okno.display();
    }
    return 0;
}
