#include "window/panel.h"

#include <cmath>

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

// The line cut to the column, "..." where it was cut: a ghost's or an imported file's name is as
// long and as wide as its player made it, and a line must not run off the window.
sf::String fittedToColumn(const sf::String& line, const sf::Font& font) {
    const float room = static_cast<float>(kPanelWidth) - 2 * kPadding;
    if (widthOf(font, line) <= room) {
        return line;
    }
    const sf::String dots("...");
    float used = widthOf(font, dots);
    std::size_t kept = 0;
    while (kept < line.getSize() && used + advance(font, line[kept]) <= room) {
        used += advance(font, line[kept]);
        ++kept;
    }
    return line.substring(0, kept) + dots;
}

// The line laid out as sf::Text lays it out, as the `row`th line, each glyph a quad of its own
// bounds at a whole pixel. sf::Text adds a pixel's margin around every quad, for glyphs drawn
// scaled or between pixels; the column draws neither, so the margin held only clear texels, and a
// software rasteriser paid for them: a third of the letters' cost.
std::vector<sf::Vertex> laidOut(const sf::String& line, std::size_t row, const sf::Font& font) {
    std::vector<sf::Vertex> quads;
    const float baseline = static_cast<float>(kPanelTextSize) +
                           static_cast<float>(row) * font.getLineSpacing(kPanelTextSize);
    float x = 0;
    sf::Uint32 previous = 0;
    for (const sf::Uint32 letter : line) {
        x += font.getKerning(previous, letter, kPanelTextSize);
        previous = letter;
        const sf::Glyph& glyph = font.getGlyph(letter, kPanelTextSize, false);
        const sf::FloatRect& b = glyph.bounds;
        const sf::IntRect& t = glyph.textureRect;
        if (b.width > 0 && b.height > 0) {
            const float left = kPanelLeft + kPadding + std::round(x + b.left);
            const float top = kPadding + std::round(baseline + b.top);
            const float u = static_cast<float>(t.left), v = static_cast<float>(t.top);
            const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
            const sf::Vertex corners[4] = {
                {{left, top}, kPanelText, {u, v}},
                {{left + w, top}, kPanelText, {u + w, v}},
                {{left, top + h}, kPanelText, {u, v + h}},
                {{left + w, top + h}, kPanelText, {u + w, v + h}},
            };
            for (const int k : {0, 1, 2, 2, 1, 3}) {
                quads.push_back(corners[k]);
            }
        }
        x += glyph.advance;
    }
    return quads;
}

}  // namespace

void setupPanel(Panel& panel, const sf::Font& font) {
    panel.font = &font;
    panel.lines.clear();
    panel.quads.clear();
    panel.letters.clear();
    panel.letters.setPrimitiveType(sf::Triangles);
}

void drawPanel(sf::RenderTarget& target, Panel& panel, const std::string& lines) {
    // Lines are laid out again only when they change: in a run, only the time's changes each
    // frame.
    bool changed = false;
    std::size_t row = 0;
    for (std::size_t start = 0; start <= lines.size(); ++row) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos) {
            end = lines.size();
        }
        const std::string line = lines.substr(start, end - start);
        if (row == panel.lines.size()) {
            panel.lines.emplace_back();
            panel.quads.emplace_back();
        }
        if (line != panel.lines[row]) {
            panel.lines[row] = line;
            panel.quads[row] =
                laidOut(fittedToColumn(sf::String::fromUtf8(line.begin(), line.end()), *panel.font),
                        row, *panel.font);
            changed = true;
        }
        start = end + 1;
    }
    if (row != panel.lines.size()) {
        panel.lines.resize(row);
        panel.quads.resize(row);
        changed = true;
    }
    if (changed) {
        panel.letters.clear();
        for (const std::vector<sf::Vertex>& quads : panel.quads) {
            for (const sf::Vertex& vertex : quads) {
                panel.letters.append(vertex);
            }
        }
    }
    target.draw(panel.letters, &panel.font->getTexture(kPanelTextSize));
}

}  // namespace driftle
