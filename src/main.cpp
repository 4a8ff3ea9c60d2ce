// Driftle: steer the bubble from the bottom left of the level to its top right corner without
// touching a spike.
#include <SFML/Graphics.hpp>

#include <csignal>
#include <iostream>

#include "commands.h"
#include "frame.h"
#include "startup.h"

using namespace driftle;

int main() {
    // A console line that cannot be written is simply lost: a reader that has gone away must not
    // end the game.
#ifdef SIGPIPE  // Windows has no SIGPIPE: a failed write there is just an error
    std::signal(SIGPIPE, SIG_IGN);
#endif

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
            okno, scene, [&] { drainEvents(okno, zdarzenie); }, readHeldKeys);
        okno.display();
    }
    return 0;
}
