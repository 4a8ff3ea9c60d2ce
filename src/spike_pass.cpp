#include "spike_pass.h"

#include "state.h"

namespace driftle {

sf::CircleShape spikeShape(int i, const sf::Texture& c1) {
    sf::CircleShape claw(kSpikeRadius, 3);
    claw.setOrigin(kSpikeRadius, kSpikeRadius);
    claw.setPosition(cx[i] + xt, cy[i] + yt);
    claw.setTexture(&c1, false);
    claw.setRotation(static_cast<float>(rot[i]));
    return claw;
}

void spikePass(sf::RenderTarget& okno, const sf::Texture& c1) {
    for (int i = firstSpike(); i > 0; --i) {
        // Made before the test: a spike that restarts the run is still drawn where it was met.
        const sf::CircleShape claw = spikeShape(i, c1);
        testSpike(i);
        if (kolec[i] && i <= kLastDrawnSpike) {
            okno.draw(claw);
        }
        kolec[i] = false;
    }
}

}  // namespace driftle
