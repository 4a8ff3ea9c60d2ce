#include "window/panel.h"

namespace driftle {

namespace {

constexpr float kMargin = 6.0f;
constexpr float kPadding = 6.0f;

}  // namespace

void setupPanel(Panel& panel, const sf::Font& font) {
    panel.text.setFont(font);
    panel.text.setCharacterSize(kPanelTextSize);
    panel.text.setFillColor(kPanelText);
    panel.text.setPosition(kMargin + kPadding, kMargin + kPadding);
    panel.box.setFillColor(kPanelBox);
    panel.box.setPosition(kMargin, kMargin);
}

void drawPanel(sf::RenderTarget& target, Panel& panel, const std::string& lines) {
    if (lines != panel.shown) {
        panel.shown = lines;
        panel.text.setString(sf::String::fromUtf8(lines.begin(), lines.end()));
        // The box reaches from the margin to past the text's own ink, with the padding around.
        const sf::FloatRect ink = panel.text.getGlobalBounds();
        panel.box.setSize(
            {ink.left + ink.width + kPadding - kMargin, ink.top + ink.height + kPadding - kMargin});
    }
    target.draw(panel.box);
    target.draw(panel.text);
}

}  // namespace driftle
