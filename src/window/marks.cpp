#include "window/marks.h"

#include <cmath>

#include "sim/state.h"
#include "window/draw.h"
#include "window/scene.h"

namespace driftle {

namespace {

constexpr int kRays = 8;
constexpr float kRayLength = 26.0f;

// Strong for most of the half second, gone at its end.
sf::Color faded(sf::Color colour, float share) {
    colour.a = static_cast<sf::Uint8>(255.0f * std::sqrt(share));
    return colour;
}

}  // namespace

void setupMarks(Marks& marks) {
    marks.burst.setFillColor(sf::Color::Transparent);
    marks.burst.setPointCount(40);
    marks.ring.setRadius(kSpikeRadius + 9);
    marks.ring.setOrigin(kSpikeRadius + 9, kSpikeRadius + 9);
    marks.ring.setPointCount(40);
    marks.ring.setFillColor(sf::Color::Transparent);
    marks.ring.setOutlineThickness(4);
    marks.ray.setSize({kRayLength, 4});
    marks.ray.setOrigin(0, 2);
    marks.outline = sf::CircleShape(kSpikeRadius, kSpikePoints);
    marks.outline.setOrigin(kSpikeRadius, kSpikeRadius);
    marks.outline.setFillColor(sf::Color::Transparent);
    marks.outline.setOutlineColor(kRevealedColour);
    marks.outline.setOutlineThickness(-3);
}

void drawRevealed(sf::RenderTarget& target, Marks& marks, const Deaths& deaths,
                  const FrameRecord& record) {
    // Only those in sight: every draw costs the software rasteriser as much as a small picture,
    // even one that lands off the screen.
    const sf::View& view = target.getView();
    const sf::FloatRect inSight(view.getCenter() - view.getSize() / 2.0f, view.getSize());
    for (int i = kLastDrawnSpike + 1; i <= kSpikeCount; ++i) {
        if (deaths.revealed[i]) {
            placeSpike(marks.outline, i, cx[i] + record.worldX, cy[i] + record.worldY);
            if (marks.outline.getGlobalBounds().intersects(inSight)) {
                target.draw(marks.outline);
            }
        }
    }
}

void drawBurst(sf::RenderTarget& target, Marks& marks, Deaths& deaths) {
    if (deaths.burstLeft <= 0) {
        return;
    }
    // From the bubble's size outwards, fading.
    const float share = static_cast<float>(deaths.burstLeft) / kBurstPictures;
    const float radius = kBubbleRadius * (1.0f + 0.8f * (1.0f - share));
    marks.burst.setRadius(radius);
    marks.burst.setOrigin(radius, radius);
    marks.burst.setPosition(deaths.bubbleX, deaths.bubbleY);
    marks.burst.setOutlineThickness(5);
    marks.burst.setOutlineColor(faded(kDeathColour, share));
    target.draw(marks.burst);
    marks.ray.setFillColor(faded(kDeathColour, share));
    for (int n = 0; n < kRays; ++n) {
        // Each ray starts just outside the ring, pointing away from the centre.
        marks.ray.setOrigin(-(radius + 6), 2);
        marks.ray.setRotation(360.0f * static_cast<float>(n) / kRays);
        marks.ray.setPosition(deaths.bubbleX, deaths.bubbleY);
        target.draw(marks.ray);
    }
    if (deaths.spike > 0) {
        marks.ring.setPosition(deaths.spikeX, deaths.spikeY);
        marks.ring.setOutlineColor(faded(kRevealedColour, share));
        target.draw(marks.ring);
    }
    --deaths.burstLeft;
}

}  // namespace driftle
