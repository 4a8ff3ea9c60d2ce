/*
 * Gives the scene's objects their look, then moves and draws them from the game's global state.
 * placeScene has to run before a frame is drawn, or the bubble and backgrounds appear where they
 * last stood. Drawing goes from back to front, with drawOverlays last.
 */
#include "scene.h"

#include "state.h"

namespace driftle {

void setupText(sf::Text& text, const sf::Font& font, const sf::Vector2f& position) {
    text.setFont(font);
    text.setFillColor(sf::Color::Yellow);
    text.setPosition(position);
    text.setStyle(sf::Text::Bold);
    text.setCharacterSize(kTextSize);
}

void loadTextures(sf::Texture& t1, sf::Texture& t2, sf::Texture& c1, sf::Texture& b1) {
    // A failed load is not an error: the library reports it and the game runs on without it.
    (void)t1.loadFromFile(kNearBackgroundPath, sf::IntRect());
    (void)t2.loadFromFile(kFarBackgroundPath, sf::IntRect());
    (void)c1.loadFromFile(kSpikeTexturePath, sf::IntRect());
    (void)b1.loadFromFile(kIdleTexturePath, sf::IntRect());
}

void setupIdleMarker(sf::CircleShape& bez, const sf::Texture& b1) {
    // With the origin at the centre, (x, y) is the bubble's middle, not the corner of its box.
    bez.setOrigin(kBubbleRadius, kBubbleRadius);
    bez.setFillColor(kBubbleFill);
    bez.setPosition(x, y);
    bez.setTexture(&b1, false);
}

void setupBubble(sf::CircleShape& circle0) {
    circle0.setOrigin(kBubbleRadius, kBubbleRadius);
    circle0.setFillColor(kBubbleFill);
    circle0.setOutlineColor(sf::Color::Red);
    // A positive thickness grows outwards, so the visible radius is 41, not 40.
    circle0.setOutlineThickness(1);
    circle0.setPosition(x, y);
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

void refreshClock(sf::Text& czas1, std::ostringstream& str) {
    // If the period were 60, frame 60 would compose 1 and frames 61 to 119 would leave that text
    // standing.
    if (czas % kClockPeriod == 0 || czas < kClockPeriod) {
        composeString(czas1, str, czas / kClockPeriod);
    }
}

void placeScene(const Scene& scene) {
    scene.circle0.setPosition(x, y);
    scene.tlo1.setPosition(xt, yt);
    // A scroll of 100 moves the near background by 100 and the far one by 70, which makes it look
    // more distant.
    scene.tlo2.setPosition(xt * kFarFactor, yt * kFarFactor);
}

void drawBackgroundsAndBubble(sf::RenderTarget& okno, const Scene& scene) {
    okno.draw(scene.tlo2);
    okno.draw(scene.tlo1);
    okno.draw(scene.circle0);
}

void drawOverlays(sf::RenderTarget& okno, const Scene& scene) {
    if (pause) {
        okno.draw(scene.pauza);
    }
    if (wygrana != 0) {
        okno.draw(scene.win);
    }
    // placeScene leaves the marker alone, so it is placed here, over the bubble; 120 idle frames
    // hide it, 121 show it.
    if (bezczynny > kIdleFrames) {
        scene.bez.setPosition(x, y);
        okno.draw(scene.bez);
    }
    okno.draw(scene.czas1);
}

}  // namespace driftle
