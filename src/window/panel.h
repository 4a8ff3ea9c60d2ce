// The panel of driftle-demo's sessions (the time trial's runs, splits and map, a replay's frame and
// speed): a column beside the game's 600 by 650 picture, so nothing of the trial covers the level
// or the game's own texts. Light text on a dark column; the window grows by its width.
#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

namespace driftle {

constexpr unsigned kPanelTextSize = 15;
// The column's width, and where it begins: at the game's picture's right edge.
constexpr unsigned kPanelWidth = 260;
constexpr float kPanelLeft = 600.0f;
inline const sf::Color kPanelText(240, 240, 240);
inline const sf::Color kPanelBox(24, 24, 32);

struct Panel {
    sf::Text text;
    sf::RectangleShape box;
    std::string shown;
};

void setupPanel(Panel& panel, const sf::Font& font);

// Draws the panel's column with these lines (UTF-8, line feeds between them) at its top.
void drawPanel(sf::RenderTarget& target, Panel& panel, const std::string& lines);

}  // namespace driftle
