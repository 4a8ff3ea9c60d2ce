// The floor for the whole game process: a window like the game's, at the same 60 frames a second,
// drawing the same scene every frame and doing nothing else.
#include "support/floor_scene.h"

int main() {
    const floor_scene::Scene scene;
    sf::RenderWindow window(sf::VideoMode(600, 650, 32), "Driftle floor", sf::Style::Close);
    window.setFramerateLimit(60);
    while (window.isOpen()) {
        sf::Event event;
        while (window.pollEvent(event)) {
            if (event.type == sf::Event::Closed ||
                (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape)) {
                window.close();
            }
        }
        scene.draw(window);
        window.display();
    }
    return 0;
}
