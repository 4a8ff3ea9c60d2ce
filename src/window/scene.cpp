/*
 * Readies a Scene in two steps. loadScene fills the font and textures and ties the texts and
 * background sprites to them; finishScene then sets up the shapes, placing two at the current x
 * and y, and composes the fixed strings through the shared stream. printKeyList touches no Scene.
 */
#include "window/scene.h"

#include "sim/state.h"

namespace driftle {

void setupText(sf::Text& text, const sf::Font& font, const sf::Vector2f& position) {
    text.setFont(font);
    text.setFillColor(sf::Color::Yellow);
    text.setPosition(position);
    text.setStyle(sf::Text::Bold);
    text.setCharacterSize(kTextSize);
}

void loadScene(Scene& scene) {
    // A failed load is not an error: the library reports it and the game runs on without it.
    (void)scene.font.loadFromFile(kFontPath);
    setupText(scene.pauza, scene.font, kPausePosition);
    setupText(scene.czas1, scene.font, kClockPosition);
    setupText(scene.win, scene.font, kGoalPosition);
    (void)scene.t1.loadFromFile(kNearBackgroundPath, sf::IntRect());
    (void)scene.t2.loadFromFile(kFarBackgroundPath, sf::IntRect());
    (void)scene.c1.loadFromFile(kSpikeTexturePath, sf::IntRect());
    (void)scene.b1.loadFromFile(kIdleTexturePath, sf::IntRect());
    // The true sizes the sprite's rectangle from its texture, so the loads come first.
    scene.tlo1.setTexture(scene.t1, true);
    scene.tlo2.setTexture(scene.t2, true);
    scene.tlo2.setColor(kFarTint);
}

void finishScene(Scene& scene) {
    sf::CircleShape& bez = scene.bez;
    // Moves the origin to the circle's centre, (40, 40), so setPosition places its middle.
    bez.setOrigin(kBubbleRadius, kBubbleRadius);
    bez.setFillColor(kBubbleFill);
    bez.setPosition(x, y);
    bez.setTexture(&scene.b1, false);

    sf::CircleShape& circle0 = scene.circle0;
    circle0.setOrigin(kBubbleRadius, kBubbleRadius);
    circle0.setFillColor(kBubbleFill);
    circle0.setOutlineColor(sf::Color::Red);
    circle0.setOutlineThickness(1);
    circle0.setPosition(x, y);

    // Rotation then turns the triangle about its centre, not its box's corner.
    scene.claw.setOrigin(kSpikeRadius, kSpikeRadius);

    composeString(scene.pauza, scene.str, "PAUZA");
    composeString(scene.win, scene.str, "Wygrana!!! Jejeje");
}

void printKeyList(std::ostream& out) {
    out << "P - Pauza" << std::endl;
    out << "R - Reset" << std::endl;
    out << "D - Kordy" << std::endl;
    out << "S - Save" << std::endl;
    out << "L - Load" << std::endl;
    out << "V - Vmax= 1 or 6" << std::endl;
    out << "Sterowanie - strzalki" << std::endl;
}

}  // namespace driftle
