// The time trial's panel: a few lines of light text on a dark box in the window's top left
// corner, readable over anything the level shows there and clear of the game's own texts, which
// all begin at x 300.
#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

namespace driftle {

constexpr unsigned kPanelTextSize = 15;
inline const sf::Color kPanelText(240, 240, 240);
inline const sf::Color kPanelBox(0, 0, 0, 176);

struct TrialPanel {
    sf::Text text;
    sf::RectangleShape box;
    std::string shown;
};

void setupPanel(TrialPanel& panel, const sf::Font& font);

// Draws the panel with these lines (line feeds between them).
void drawPanel(sf::RenderTarget& okno, TrialPanel& panel, const std::string& lines);

}  // namespace driftle
