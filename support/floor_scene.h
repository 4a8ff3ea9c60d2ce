// The floor for drawing a frame of the game: the same scene as the game's frame at rest at the
// start of a run (far and near backgrounds, the bubble, the twelve near spikes, the idle marker
// and the clock), made once and drawn by plain SFML calls with nothing else around it.
#pragma once

#include <SFML/Graphics.hpp>

#include <vector>

namespace floor_scene {

// World centres of the spikes that the game draws in its first frame, seen from the start.
const sf::Vector2f kNearSpikes[] = {{434, -38}, {448, 72},  {380, 146}, {744, 150},
                                    {634, 188}, {440, 224}, {558, 254}, {68, 370},
                                    {160, 380}, {380, 424}, {265, 435}, {386, 600}};

struct Scene {
    sf::Font font;
    sf::Texture t1, t2, c1, b1;
    sf::Sprite tlo1, tlo2;
    sf::CircleShape bubble{40, 100};
    sf::CircleShape idle{40, 30};
    std::vector<sf::CircleShape> spikes;
    sf::Text clock;

    // Loads the game's assets from pliki/ in the working directory.
    Scene() {
        (void)font.loadFromFile("pliki/czcionka.ttf");
        (void)t1.loadFromFile("pliki/tlo1.png");
        (void)t2.loadFromFile("pliki/tlo2.png");
        (void)c1.loadFromFile("pliki/claw.png");
        (void)b1.loadFromFile("pliki/bezczynny.png");
        tlo1.setTexture(t1, true);
        tlo1.setPosition(0, -2100);
        tlo2.setTexture(t2, true);
        tlo2.setColor(sf::Color(150, 150, 150, 230));
        tlo2.setPosition(0, -2100 * 0.7f);
        for (sf::CircleShape* c : {&bubble, &idle}) {
            c->setOrigin(40, 40);
            c->setFillColor(sf::Color(250, 250, 250, 160));
            c->setPosition(150, 600);
        }
        bubble.setOutlineColor(sf::Color::Red);
        bubble.setOutlineThickness(1);
        idle.setTexture(&b1);
        int angle = 0;
        for (const sf::Vector2f& at : kNearSpikes) {
            sf::CircleShape spike(25, 3);
            spike.setOrigin(25, 25);
            spike.setPosition(at);
            spike.setTexture(&c1);
            spike.setRotation(static_cast<float>(angle += 97));
            spikes.push_back(spike);
        }
        clock.setFont(font);
        clock.setFillColor(sf::Color::Yellow);
        clock.setPosition(300, 50);
        clock.setStyle(sf::Text::Bold);
        clock.setCharacterSize(30);
        clock.setString("0\n");
    }

    void draw(sf::RenderTarget& target) const {
        target.clear(sf::Color::Black);
        target.draw(tlo2);
        target.draw(tlo1);
        target.draw(bubble);
        for (const sf::CircleShape& s : spikes) {
            target.draw(s);
        }
        target.draw(idle);
        target.draw(clock);
    }
};

}  // namespace floor_scene
