// Driftle: steer the bubble from the bottom left of the level to its top right corner without
// touching a spike.
#include <SFML/Graphics.hpp>

#include <csignal>
#include <iostream>
#include <sstream>

#include "commands.h"
#include "frame.h"

using namespace driftle;

int main() {
    // A console line that cannot be written is simply lost: a reader that has gone away must not
    // end the game.
#ifdef SIGPIPE  // Windows has no SIGPIPE: a failed write there is just an error
    std::signal(SIGPIPE, SIG_IGN);
#endif

    // The spike field and the start of the run.
    wall();
    reset();
    sf::CircleShape claw(kSlotRadius, kSlotPoints);
    fillSpikeSlots(claw);

    // Font, texts, textures and backgrounds.
    sf::Font font;
    (void)font.loadFromFile(kFontPath);
    sf::Text pauza;
    sf::Text czas1;
    sf::Text win;
    setupText(pauza, font, kPausePosition);
    setupText(czas1, font, kClockPosition);
    setupText(win, font, kGoalPosition);
    sf::Texture t1;
    sf::Texture t2;
    sf::Texture c1;
    sf::Texture b1;
    loadTextures(t1, t2, c1, b1);
    sf::Sprite tlo1(t1);
    sf::Sprite tlo2(t2);
    tlo2.setColor(kFarTint);

    // The window, held to 60 frames a second.
    sf::RenderWindow okno(sf::VideoMode(kWindowWidth, kWindowHeight, kWindowBits), kWindowTitle,
                          sf::Style::Close);
    okno.setFramerateLimit(kFrameRate);

    // The idle marker, the bubble, the fixed strings and the key list.
    sf::CircleShape bez(kBubbleRadius, kIdlePoints);
    setupIdleMarker(bez, b1);
    sf::CircleShape circle0(kBubbleRadius, kBubblePoints);
    setupBubble(circle0);
    std::ostringstream str;
    composeString(pauza, str, "PAUZA");
    composeString(win, str, "Wygrana!!! Jejeje");
    printKeyList(std::cout);

    if (!okno.isOpen()) {
        std::cerr << "driftle: the game window could not be opened" << std::endl;
        return 1;
    }

    const Scene scene{pauza, czas1, win, c1, tlo1, tlo2, bez, circle0, str};
    while (okno.isOpen()) {
        sf::Event zdarzenie;
        runFrame(
            okno, scene, [&] { drainEvents(okno, zdarzenie); }, readHeldKeys);
        okno.display();
    }
    return 0;
}
