/*
 * Builds the level's map as two vertex arrays, one of lines and one of triangles, and draws each
 * with a single call. Each array starts with a part that rarely changes, followed by what is added
 * anew every frame: the gates after the lines, the ghost and the bubble after the dots. setupMap
 * must run before the first drawMap, since it sets the length of the fixed lines and forces the
 * first build of the fixed dots.
 */
#include "window/level_map.h"

#include <cmath>
#include <vector>

#include "sim/spikes.h"
#include "sim/state.h"

namespace driftle {

namespace {

// The guide chevrons' points along the widest lane, as the level's art paints them
// (tools/art/level.cpp): the lane drawn on the map.
constexpr float kLane[][2] = {
    {150, 2700}, {185, 2666}, {315, 2606}, {466, 2525}, {444, 2439}, {357, 2345}, {294, 2241},
    {243, 2164}, {182, 2090}, {118, 2024}, {52, 1963},  {31, 1887},  {161, 1813}, {254, 1827},
    {343, 1842}, {437, 1846}, {602, 1889}, {752, 1891}, {900, 1837}, {946, 1760}, {959, 1670},
    {910, 1600}, {816, 1602}, {723, 1605}, {633, 1605}, {537, 1608}, {358, 1568}, {324, 1484},
    {320, 1391}, {297, 1304}, {238, 1231}, {173, 1161}, {55, 1003},  {97, 934},   {191, 927},
    {284, 927},  {410, 943},  {569, 957},  {659, 954},  {749, 955},  {835, 934},  {908, 875},
    {975, 810},  {1064, 653}, {1083, 564}, {1043, 483}, {956, 452},  {864, 452},  {683, 475},
    {575, 604},  {432, 716},  {307, 687},  {243, 620},  {193, 539},  {175, 377},  {249, 326},
    {342, 324},  {431, 311},  {512, 268},  {600, 247},  {690, 237},  {780, 229},  {870, 231},
    {960, 234},  {1050, 236}, {1141, 231}, {1245, 230},
};

const sf::Color kMapEdge(60, 110, 150);
const sf::Color kMapSpike(240, 140, 40);
const sf::Color kMapRevealed(255, 64, 64);
const sf::Color kMapLane(72, 168, 118);
const sf::Color kMapGate(120, 120, 140);
const sf::Color kMapGatePassed(80, 220, 255);

// A filled square of this half size around a map point, as two triangles.
void square(sf::VertexArray& v, sf::Vector2f at, float half, sf::Color colour) {
    const sf::Vector2f a(at.x - half, at.y - half), b(at.x + half, at.y - half),
        c(at.x + half, at.y + half), d(at.x - half, at.y + half);
    // Both triangles share the diagonal from a to c, so together they fill the square without a
    // gap.
    for (const sf::Vector2f& p : {a, b, c, a, c, d}) {
        v.append(sf::Vertex(p, colour));
    }
}

void makeFixed(LevelMap& map, const Deaths& deaths) {
    map.fixed.clear();
    map.fixed.setPrimitiveType(sf::Triangles);
    // The goal corner, in the game's goal colours: right of 1240, above 238.
    const sf::Vector2f goalFrom = mapPoint(1241, 0);
    const sf::Vector2f goalTo = mapPoint(kLevelWidth, 238);
    // The corner is about 26.2 map pixels high, so rows of 3 start at 0, 3 and so on up to 24:
    // nine rows, the last reaching just under a pixel past the corner's lower edge.
    for (int row = 0; goalFrom.y + row * 3.0f < goalTo.y; ++row) {
        const bool light = row % 2 == 0;
        const sf::Vector2f at((goalFrom.x + goalTo.x) / 2, goalFrom.y + row * 3.0f + 1.5f);
        square(map.fixed, at, 1.5f, light ? sf::Color(226, 226, 226) : sf::Color(40, 200, 80));
    }
    // Spikes are numbered from 1, so the last index is kSpikeCount itself. Those up to
    // kLastDrawnSpike are on the map from the start, the later ones only once revealed.
    for (int i = 1; i <= kSpikeCount; ++i) {
        const bool seen = i <= kLastDrawnSpike;
        if (seen || deaths.revealed[i]) {
            square(map.fixed, mapPoint(static_cast<float>(cx[i]), static_cast<float>(cy[i])), 2.0f,
                   seen ? kMapSpike : kMapRevealed);
        }
    }
}

// A regular polygon of 12 corners around `at`, as triangles: a disc from radius 0, else a ring.
void ring(sf::VertexArray& v, sf::Vector2f at, float inner, float outer, sf::Color colour) {
    constexpr int kCorners = 12;
    // Corner 12 is a full turn and lands on corner 0 again, so k + 1 needs no wrapping for the
    // last side.
    const auto corner = [&](int k, float r) {
        const float a = 2 * 3.14159265f * static_cast<float>(k) / kCorners;
        return sf::Vector2f(at.x + r * std::cos(a), at.y + r * std::sin(a));
    };
    for (int k = 0; k < kCorners; ++k) {
        const sf::Vector2f a = corner(k, outer), b = corner(k + 1, outer);
        // A disc needs one triangle a side, 36 vertices in all; a ring needs two, so 72.
        if (inner <= 0) {
            for (const sf::Vector2f& p : {at, a, b}) {
                v.append(sf::Vertex(p, colour));
            }
            continue;
        }
        const sf::Vector2f c = corner(k, inner), d = corner(k + 1, inner);
        for (const sf::Vector2f& p : {c, a, b, c, b, d}) {
            v.append(sf::Vertex(p, colour));
        }
    }
}

int revealedCount(const Deaths& deaths) {
    int n = 0;
    for (bool r : deaths.revealed) {
        n += r ? 1 : 0;
    }
    return n;
}

}  // namespace

sf::Vector2f mapPoint(float wx, float wy) {
    // The world point (1000, 2000) lands at (770.15, 559.5): 110 and 220 pixels from the map's
    // corner at (660.15, 339.5).
    return {kMapLeft + wx * kMapScale, kMapTop + wy * kMapScale};
}

void setupMap(LevelMap& map) {
    map.lines.clear();
    map.lines.setPrimitiveType(sf::Lines);
    // Writes each segment as its own pair of points, so n points give 2(n - 1) vertices. Separate
    // pairs let the outline and the lane share one array without a line joining them.
    const auto strip = [&](const sf::Vector2f* points, std::size_t n, sf::Color colour) {
        for (std::size_t i = 1; i < n; ++i) {
            map.lines.append(sf::Vertex(points[i - 1], colour));
            map.lines.append(sf::Vertex(points[i], colour));
        }
    };
    const sf::Vector2f far = mapPoint(kLevelWidth, kLevelHeight);
    // The first corner is repeated as the fifth point to close the outline.
    const sf::Vector2f edge[] = {sf::Vector2f(kMapLeft, kMapTop), sf::Vector2f(far.x, kMapTop), far,
                                 sf::Vector2f(kMapLeft, far.y), sf::Vector2f(kMapLeft, kMapTop)};
    strip(edge, 5, kMapEdge);
    std::vector<sf::Vector2f> lane;
    for (const auto& point : kLane) {
        lane.push_back(mapPoint(point[0], point[1]));
    }
    strip(lane.data(), lane.size(), kMapLane);
    // Taken after the outline and the lane and before any gate: drawMap cuts the array back to
    // this length.
    map.fixedLines = map.lines.getVertexCount();
    // No count of spikes is -1, so the first drawMap builds the fixed dots even when nothing has
    // been revealed.
    map.revealedShown = -1;
    map.dots.setPrimitiveType(sf::Triangles);
}

void drawMap(sf::RenderTarget& target, LevelMap& map, const Deaths& deaths, const Splits& splits,
             const FrameRecord& record, const WorldPoint* ghost) {
    const int revealed = revealedCount(deaths);
    // Only the number is compared, which is enough while spikes are only added; a change that kept
    // the number the same would not rebuild the dots.
    if (revealed != map.revealedShown) {
        makeFixed(map, deaths);
        map.revealedShown = revealed;
    }
    // Drops the gates of the frame before; without this the array would grow by two vertices a
    // gate every frame.
    map.lines.resize(map.fixedLines);
    for (int g = 0; g < kGateCount; ++g) {
        const sf::Color colour = splits.at[g] != 0 ? kMapGatePassed : kMapGate;
        map.lines.append(sf::Vertex(mapPoint(kGates[g].ax, kGates[g].ay), colour));
        map.lines.append(sf::Vertex(mapPoint(kGates[g].bx, kGates[g].by), colour));
    }
    // Starts again from a copy, so the moving marks never get into the fixed dots. What is
    // appended later is drawn on top, the bubble last.
    map.dots = map.fixed;
    if (ghost != nullptr) {
        ring(map.dots, mapPoint(ghost->x, ghost->y), 3.0f, 4.5f, kMapGhost);
    }
    // The record holds the bubble's screen position, so the offset is taken off again: 300 on the
    // screen with a worldX of -500 is 800 in the level.
    ring(map.dots, mapPoint(record.bubbleX - record.worldX, record.bubbleY - record.worldY), 0,
         3.0f, kMapBubble);
    target.draw(map.lines);
    target.draw(map.dots);
}

}  // namespace driftle
