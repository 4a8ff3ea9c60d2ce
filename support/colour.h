// Colours as a reader sees them, for the tests that hold the picture readable: WCAG's relative
// luminance of an sRGB colour and the contrast of two.
#pragma once

#include <SFML/Graphics/Color.hpp>

#include <algorithm>
#include <cmath>

namespace driftle::testing {

// Of the channels as fractions of full intensity.
inline double luminance(double r, double g, double b) {
    const auto channel = [](double s) {
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

inline double luminance(const sf::Color& c) {
    return luminance(c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// From 1 (the same) to 21 (black on white).
inline double contrast(const sf::Color& a, const sf::Color& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace driftle::testing
