// Driftle: steer the bubble from the bottom left of the level to its top right corner without
// touching a spike.
#include <SFML/Graphics.hpp>

#include <iostream>
#include <string>

#include "commands.h"
#include "frame.h"
#include "platform.h"
#include "startup.h"

using namespace driftle;

int main() {
    // A console line that cannot be written is simply lost: a reader that has gone away must not
    // end the game. Without a display the window library would abort: say so and stop instead.
    platform::ignoreBrokenPipe();
    std::string reason;
    if (!platform::canOpenWindows(reason)) {
        std::cerr << "driftle: " << reason << std::endl;
        return 1;
    }

    // The state, the scene and the window held to 60 frames a second; the key list once it is
    // open.
    Scene scene;
    sf::RenderWindow okno;
    startGame(
        scene, [&] { openWindow(okno); }, std::cout);
    if (!okno.isOpen()) {
        std::cerr << "driftle: the game window could not be opened" << std::endl;
        return 1;
    }

    // The loop: one frame, then present it.
    while (okno.isOpen()) {
        sf::Event zdarzenie;
        runFrame(
            okno, scene, [&] { drainEvents(okno, zdarzenie, std::cout); }, readHeldKeys);
        okno.display();
    }
    return 0;
}
