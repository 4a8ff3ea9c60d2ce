#include "window/level_map.h"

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
    for (int row = 0; goalFrom.y + row * 3.0f < goalTo.y; ++row) {
        const bool light = row % 2 == 0;
        const sf::Vector2f at((goalFrom.x + goalTo.x) / 2, goalFrom.y + row * 3.0f + 1.5f);
        square(map.fixed, at, 1.5f, light ? sf::Color(226, 226, 226) : sf::Color(40, 200, 80));
    }
    for (int i = 1; i <= kSpikeCount; ++i) {
        const bool seen = i <= kLastDrawnSpike;
        if (seen || deaths.revealed[i]) {
            square(map.fixed, mapPoint(static_cast<float>(cx[i]), static_cast<float>(cy[i])), 2.0f,
                   seen ? kMapSpike : kMapRevealed);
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
    return {kMapLeft + wx * kMapScale, kMapTop + wy * kMapScale};
}

void setupMap(LevelMap& map) {
    map.outline.clear();
    map.outline.setPrimitiveType(sf::LineStrip);
    const sf::Vector2f far = mapPoint(kLevelWidth, kLevelHeight);
    for (const sf::Vector2f& p :
         {sf::Vector2f(kMapLeft, kMapTop), sf::Vector2f(far.x, kMapTop), far,
          sf::Vector2f(kMapLeft, far.y), sf::Vector2f(kMapLeft, kMapTop)}) {
        map.outline.append(sf::Vertex(p, kMapEdge));
    }
    map.lane.clear();
    map.lane.setPrimitiveType(sf::LineStrip);
    for (const auto& point : kLane) {
        map.lane.append(sf::Vertex(mapPoint(point[0], point[1]), kMapLane));
    }
    map.gates.setPrimitiveType(sf::Lines);
    map.bubble = sf::CircleShape(3.0f, 12);
    map.bubble.setOrigin(3.0f, 3.0f);
    map.bubble.setFillColor(kMapBubble);
    map.ghost = sf::CircleShape(3.0f, 12);
    map.ghost.setOrigin(3.0f, 3.0f);
    map.ghost.setFillColor(sf::Color::Transparent);
    map.ghost.setOutlineColor(kMapGhost);
    map.ghost.setOutlineThickness(1.5f);
}

void drawMap(sf::RenderTarget& target, LevelMap& map, const Deaths& deaths, const Splits& splits,
             const FrameRecord& record, const WorldPoint* ghost) {
    const int revealed = revealedCount(deaths);
    if (revealed != map.revealedShown) {
        makeFixed(map, deaths);
        map.revealedShown = revealed;
    }
    map.gates.clear();
    for (int g = 0; g < kGateCount; ++g) {
        const sf::Color colour = splits.at[g] != 0 ? kMapGatePassed : kMapGate;
        map.gates.append(sf::Vertex(mapPoint(kGates[g].ax, kGates[g].ay), colour));
        map.gates.append(sf::Vertex(mapPoint(kGates[g].bx, kGates[g].by), colour));
    }
    target.draw(map.outline);
    target.draw(map.lane);
    target.draw(map.gates);
    target.draw(map.fixed);
    if (ghost != nullptr) {
        map.ghost.setPosition(mapPoint(ghost->x, ghost->y));
        target.draw(map.ghost);
    }
    map.bubble.setPosition(
        mapPoint(record.bubbleX - record.worldX, record.bubbleY - record.worldY));
    target.draw(map.bubble);
}

}  // namespace driftle
