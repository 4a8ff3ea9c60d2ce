// The game's images and the palette they share. Warm hues (golds, oranges, crimsons) belong to
// the spikes alone; everything else in the level is cool, and dimmer than the spikes' hot middle.
#pragma once

#include <string>

#include "canvas.h"
#include "text.h"

namespace art {

// The spikes' colours: a golden core (kept apart from the texts' pure yellow), orange further
// out, red-orange at the kill disc's rim, and a pale band along the sides.
constexpr Rgba kHotCore{1.0f, 0.77f, 0.22f, 1};
constexpr Rgba kHotOrange{1.0f, 0.50f, 0.0f, 1};
constexpr Rgba kHotRim{0.95f, 0.20f, 0.0f, 1};
constexpr Rgba kPaleBand{1.0f, 0.93f, 0.72f, 1};

// The spikes' hot gradient, from the centre (0) to the kill disc's rim (1). It stays gold a
// little way out, so the middle glows brightest of all the level's colours.
Rgba hotColour(float t);

// Each returns whether its file was written.
bool paintNearLayer(const std::string& path, Font& font);
bool paintFarLayer(const std::string& path);
bool paintSpike(const std::string& path);
bool paintIdle(const std::string& path);
bool paintIcon(const std::string& path);

}  // namespace art
