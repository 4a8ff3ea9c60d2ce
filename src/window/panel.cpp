#include "window/panel.h"

namespace driftle {

namespace {

constexpr float kPadding = 10.0f;

float advance(const sf::Font& font, sf::Uint32 letter) {
    return font.getGlyph(letter, kPanelTextSize, false).advance;
}

float widthOf(const sf::Font& font, const sf::String& line) {
    float width = 0;
    for (const sf::Uint32 letter : line) {
        width += advance(font, letter);
    }
    return width;
}

// Each line cut to the column, "..." where it was cut: a ghost's or an imported file's name is as
// long and as wide as its player made it, and a line must not run off the window.
sf::String fittedToColumn(const sf::String& lines, const sf::Font& font) {
    const float room = static_cast<float>(kPanelWidth) - 2 * kPadding;
    const sf::String dots("...");
    sf::String fitted;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = lines.find("\n", start);
        if (end == sf::String::InvalidPos) {
            end = lines.getSize();
        }
        const sf::String line = lines.substring(start, end - start);
        if (widthOf(font, line) <= room) {
            fitted += line;
        } else {
            float used = widthOf(font, dots);
            std::size_t kept = 0;
            while (kept < line.getSize() && used + advance(font, line[kept]) <= room) {
                used += advance(font, line[kept]);
                ++kept;
            }
            fitted += line.substring(0, kept) + dots;
        }
        if (end == lines.getSize()) {
            return fitted;
        }
        fitted += "\n";
        start = end + 1;
    }
}

}  // namespace

void setupPanel(Panel& panel, const sf::Font& font) {
    panel.text.setFont(font);
    panel.text.setCharacterSize(kPanelTextSize);
    panel.text.setFillColor(kPanelText);
    panel.text.setPosition(kPanelLeft + kPadding, kPadding);
}

void drawPanel(sf::RenderTarget& target, Panel& panel, const std::string& lines) {
    if (lines != panel.shown) {
        panel.shown = lines;
        panel.text.setString(fittedToColumn(sf::String::fromUtf8(lines.begin(), lines.end()),
                                            *panel.text.getFont()));
    }
    target.draw(panel.text);
}

}  // namespace driftle
