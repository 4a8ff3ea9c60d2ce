// The draw: a frame's picture, made from what its tick recorded (sim/tick.h). It reads the record
// and changes nothing of the game; only the scene's objects are moved and the clock's text
// composed.
#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "sim/tick.h"
#include "window/scene.h"

namespace driftle {

// The far background moves by this share of each scroll step.
constexpr float kFarFactor = 0.7f;

// Puts the triangle of spike i at the screen point (atX, atY), turned by its rotation.
void placeSpike(sf::CircleShape& claw, int i, float atX, float atY);

// The triangle of spike i, textured, where the current world offsets show it: for the tests and
// tools that measure what a frame draws.
sf::CircleShape spikeShape(int i, const sf::Texture& c1);

// --- The steps of the picture, in the order a frame draws them ---

// The clock's text, composed again when the record's seconds differ from what it shows.
void showClock(Scene& scene, const FrameRecord& record);
// The bubble and both backgrounds where the record placed them.
void placeScene(Scene& scene, const FrameRecord& record);
// The spikes the pass found near, each where its step placed it, over the bubble.
void drawSpikes(sf::RenderTarget& target, Scene& scene, const FrameRecord& record);
// Pause text, goal text and idle marker when the record asks for them, then the clock over
// everything.
void drawOverlays(sf::RenderTarget& target, Scene& scene, const FrameRecord& record);

// The whole picture, on a window cleared to black. `underBubble(target)` draws what lies between
// the backgrounds and the bubble (a raced ghost).
template <typename UnderBubble>
void drawFrame(sf::RenderTarget& target, Scene& scene, const FrameRecord& record,
               UnderBubble&& underBubble) {
    showClock(scene, record);
    placeScene(scene, record);
    target.clear(sf::Color::Black);
    target.draw(scene.tlo2);              // far background
    target.draw(scene.tlo1);              // near background
    underBubble(target);                  // a raced ghost
    target.draw(scene.circle0);           // the bubble
    drawSpikes(target, scene, record);    // over the bubble
    drawOverlays(target, scene, record);  // pause, goal, idle marker, then the clock
}

inline void drawFrame(sf::RenderTarget& target, Scene& scene, const FrameRecord& record) {
    drawFrame(target, scene, record, [](sf::RenderTarget&) {});
}

}  // namespace driftle
