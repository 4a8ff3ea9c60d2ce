// The panel of driftle-demo's sessions (the time trial's runs, splits and map, a replay's frame and
// speed): a column beside the game's 600 by 650 picture, so nothing of the trial covers the level
// or the game's own texts. Light text on the black the frame's clear leaves in the column (nothing
// of the game is drawn there); the window grows by its width. A software rasteriser pays for all
// it draws, so the column draws only its letters and the map's lines and dots.
#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>

#include <string>
#include <vector>

namespace driftle {

constexpr unsigned kPanelTextSize = 14;
// The column's width, and where it begins: at the game's picture's right edge.
constexpr unsigned kPanelWidth = 260;
constexpr float kPanelLeft = 600.0f;
inline const sf::Color kPanelText(240, 240, 240);

struct Panel {
    const sf::Font* font = nullptr;
    std::vector<std::string> lines;              // the lines shown
    std::vector<std::vector<sf::Vertex>> quads;  // their glyphs, line by line, two triangles each
    sf::VertexArray letters;                     // all of them, as drawn
};

void setupPanel(Panel& panel, const sf::Font& font);

// Runs `draw()`, which draws the game's picture, on the game's own 600 pixels of a canvas that
// holds the panel beside them: nothing of the game is rasterised under the panel, where it would
// only be covered (the level's backgrounds are wider than the picture, and drawing them under the
// column cost the trial half again the game's frame). Within those 600 pixels the picture is the
// game's to the pixel: the view maps them one to one, as the whole canvas's view does.
template <typename Draw>
void drawOnGamePicture(sf::RenderTarget& target, Draw&& draw) {
    const sf::View whole = target.getView();
    const sf::Vector2f size = whole.getSize();
    if (size.x <= kPanelLeft) {
        draw();
        return;
    }
    sf::View game(sf::FloatRect(0, 0, kPanelLeft, size.y));
    sf::FloatRect port = whole.getViewport();
    port.width *= kPanelLeft / size.x;
    game.setViewport(port);
    target.setView(game);
    draw();
    target.setView(whole);
}

// Draws the panel's column with these lines (UTF-8, line feeds between them) at its top.
void drawPanel(sf::RenderTarget& target, Panel& panel, const std::string& lines);

}  // namespace driftle
