#include "window/panel.h"

namespace driftle {

namespace {

constexpr float kPadding = 10.0f;
// The picture is 650 high; the column runs its whole height.
constexpr float kPanelHeight = 650.0f;

}  // namespace

void setupPanel(Panel& panel, const sf::Font& font) {
    panel.text.setFont(font);
    panel.text.setCharacterSize(kPanelTextSize);
    panel.text.setFillColor(kPanelText);
    panel.text.setPosition(kPanelLeft + kPadding, kPadding);
    panel.box.setFillColor(kPanelBox);
    panel.box.setPosition(kPanelLeft, 0);
    panel.box.setSize({static_cast<float>(kPanelWidth), kPanelHeight});
}

void drawPanel(sf::RenderTarget& target, Panel& panel, const std::string& lines) {
    if (lines != panel.shown) {
        panel.shown = lines;
        panel.text.setString(sf::String::fromUtf8(lines.begin(), lines.end()));
    }
    target.draw(panel.box);
    target.draw(panel.text);
}

}  // namespace driftle
