/*
 * Moves the scene's shapes to where a frame's record puts them and draws those that lie over the
 * bubble. The clock and placing steps only prepare objects, so they must run before the draws that
 * show them. Spike positions come from the record, but their rotation is read live from the game's
 * state.
 */
#include "window/draw.h"

#include "sim/state.h"

namespace driftle {

void placeSpike(sf::CircleShape& claw, int i, float atX, float atY) {
    claw.setPosition(atX, atY);
    claw.setRotation(static_cast<float>(rot[i]));
}

sf::CircleShape spikeShape(int i, const sf::Texture& c1) {
    sf::CircleShape claw(kSpikeRadius, kSpikePoints);
    claw.setOrigin(kSpikeRadius, kSpikeRadius);
    claw.setTexture(&c1, false);
    // The world offsets turn level coordinates into screen ones: a spike at 300 with an offset of
    // -100 stands at 200.
    placeSpike(claw, i, cx[i] + xt, cy[i] + yt);
    return claw;
}

void showClock(Scene& scene, const FrameRecord& record) {
    if (scene.clockShown != record.clockSeconds) {
        composeString(scene.czas1, scene.str, record.clockSeconds);
        scene.clockShown = record.clockSeconds;
    }
}

void placeScene(Scene& scene, const FrameRecord& record) {
    scene.circle0.setPosition(record.bubbleX, record.bubbleY);
    scene.tlo1.setPosition(record.worldX, record.worldY);
    // At a worldX of -100 the near background stands at -100 and the far one at -70, so it lags
    // behind.
    scene.tlo2.setPosition(record.worldX * kFarFactor, record.worldY * kFarFactor);
}

void drawSpikes(sf::RenderTarget& target, Scene& scene, const FrameRecord& record) {
    // The whole texture, as on a triangle that never had one, whatever c1 holds now.
    scene.claw.setTexture(&scene.c1, true);
    for (int n = 0; n < record.spikes.count; ++n) {
        const SpikesShown::Spike& spike = record.spikes.at[n];
        placeSpike(scene.claw, spike.i, spike.x, spike.y);
        target.draw(scene.claw);
    }
}

void drawOverlays(sf::RenderTarget& target, Scene& scene, const FrameRecord& record) {
    if (record.paused) {
        target.draw(scene.pauza);
    }
    if (record.won) {
        target.draw(scene.win);
    }
    if (record.idle) {
        scene.bez.setPosition(record.idleX, record.idleY);
        target.draw(scene.bez);
    }
    target.draw(scene.czas1);
}

}  // namespace driftle
