/*
 * Defines the shared variables of the game and the reset that returns a run to its start.
 */
#include "state.h"

namespace driftle {

unsigned bezczynny = 0;
unsigned wygrana = 0;
bool pause = false;
float x = kStartX;
float y = kStartY;
float sx = 0;
float sy = 0;
float sxt = 0;
float syt = 0;
float vx = 0;
float vy = 0;
float s_vx = 0;
float s_vy = 0;
float xt = kStartXt;
float yt = kStartYt;
bool kolec[kSpikeSlots] = {};
int cx[kSpikeSlots] = {};
int cy[kSpikeSlots] = {};
int rot[kSpikeSlots] = {};
int czas = 0;
int s_czas = 0;
int v = kFastCap;
std::vector<SpikeSlot> tab;

void reset() {
    x = kStartX;
    y = kStartY;
    vx = 0;
    vy = 0;
    xt = kStartXt;
    yt = kStartYt;
    czas = 0;
    // Clearing the goal flag also lets countFrame() advance again, since it stops while wygrana is
    // nonzero.
    wygrana = 0;
}

}  // namespace driftle
