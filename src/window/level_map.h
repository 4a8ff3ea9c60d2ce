// The trial's map of the whole level (1270 by 2750 world pixels) in the panel's lower part, its
// edge outlined on the column's black: the spikes (an unseen one once it has killed), the goal
// corner, the guides' lane, the gates, and the bubble and the ghost where they are, every frame.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include "sim/replay.h"
#include "sim/tick.h"
#include "trial/deaths.h"
#include "trial/gates.h"

namespace driftle {

// The level's size in world pixels, and the map's scale and place (in the panel, beside the
// picture's 600 pixels, below the panel's lines).
constexpr float kLevelWidth = 1270.0f;
constexpr float kLevelHeight = 2750.0f;
constexpr float kMapScale = 0.11f;
constexpr float kMapLeft = 600.0f + (260.0f - kLevelWidth * kMapScale) / 2;
constexpr float kMapTop = 650.0f - kLevelHeight * kMapScale - 8.0f;

inline const sf::Color kMapBubble(255, 255, 255);
inline const sf::Color kMapGhost(255, 80, 255);

// Drawn in two draws, lines then dots: a software rasteriser pays for each draw, and for each
// change between lines and triangles, about as much as for what they draw.
struct LevelMap {
    sf::VertexArray lines;  // the outline and the lane, then the gates (coloured each frame)
    std::size_t fixedLines = 0;
    sf::VertexArray fixed;  // spikes and goal: made again when a spike is revealed
    int revealedShown = -1;
    sf::VertexArray dots;  // the fixed ones, then the ghost's ring and the bubble
};

// Where a world point lies on the map.
sf::Vector2f mapPoint(float wx, float wy);

void setupMap(LevelMap& map);

// The map with the bubble where the record placed it and the ghost at `ghost` (none: null).
void drawMap(sf::RenderTarget& target, LevelMap& map, const Deaths& deaths, const Splits& splits,
             const FrameRecord& record, const WorldPoint* ghost);

}  // namespace driftle
