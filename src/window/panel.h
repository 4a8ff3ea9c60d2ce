// The panel of driftle-demo's sessions (the time trial's runs, a replay's frame and speed): a few
// lines of light text on a dark box in the picture's top left corner, readable over anything the
// level shows there and clear of the game's own texts, which all begin at x 300.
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

struct Panel {
    sf::Text text;
    sf::RectangleShape box;
    std::string shown;
};

void setupPanel(Panel& panel, const sf::Font& font);

// Draws the panel with these lines (UTF-8, line feeds between them).
void drawPanel(sf::RenderTarget& target, Panel& panel, const std::string& lines);

}  // namespace driftle
