#include "startup.h"

#include "spikes.h"
#include "state.h"

namespace driftle {

void startState() {
    wall();
    reset();
    fillSpikeSlots(sf::CircleShape(kSlotRadius, kSlotPoints));
}

}  // namespace driftle
