/*
 * Defines the global variables that make up the game state and the functions that copy, restore
 * and reset them. Copying and restoring walk the same list in eachVariable, so a new variable must
 * enter both that list and GameStateCopy, or it will not survive a round trip. placeRun and reset
 * write only part of the state and leave the rest as it stands.
 */
#include "sim/state.h"

#include <algorithm>
#include <iterator>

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

namespace {

template <typename T>
void assign(T& to, const T& from) {
    to = from;
}
// Built-in arrays cannot be assigned with =, so this more specialised overload is chosen for
// kolec, cx, cy and rot and copies them element by element.
template <typename T, std::size_t N>
void assign(T (&to)[N], const T (&from)[N]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

// Calls `f(live, copied)` for each variable and its place in `copy`: the one list of them.
template <typename Copy, typename F>
void eachVariable(Copy& copy, F f) {
    f(bezczynny, copy.bezczynny);
    f(wygrana, copy.wygrana);
    f(pause, copy.pause);
    f(x, copy.x);
    f(y, copy.y);
    f(sx, copy.sx);
    f(sy, copy.sy);
    f(sxt, copy.sxt);
    f(syt, copy.syt);
    f(vx, copy.vx);
    f(vy, copy.vy);
    f(s_vx, copy.s_vx);
    f(s_vy, copy.s_vy);
    f(xt, copy.xt);
    f(yt, copy.yt);
    f(kolec, copy.kolec);
    f(cx, copy.cx);
    f(cy, copy.cy);
    f(rot, copy.rot);
    f(czas, copy.czas);
    f(s_czas, copy.s_czas);
    f(v, copy.v);
}

// The values every variable holds as the process starts, read during static initialisation: the
// variables are constant-initialised, so they hold them before any dynamic initialisation.
const GameStateCopy kStartingValues = [] {
    GameStateCopy copy{};
    eachVariable(copy, [](auto& live, auto& copied) { assign(copied, live); });
    return copy;
}();

}  // namespace

GameStateCopy copyGameState() {
    GameStateCopy copy{};
    eachVariable(copy, [](auto& live, auto& copied) { assign(copied, live); });
    return copy;
}

void restoreGameState(const GameStateCopy& copy) {
    // Copy is deduced as a const type here, so the same list runs in the other direction and
    // cannot alter the copy.
    eachVariable(copy, [](auto& live, const auto& copied) { assign(live, copied); });
}

RunPlace runPlace() {
    // The values are positional: their order must match the members of RunPlace, all floats, or
    // two would swap silently.
    return {x, y, vx, vy, xt, yt};
}

void placeRun(const RunPlace& place) {
    x = place.x;
    y = place.y;
    vx = place.vx;
    vy = place.vy;
    xt = place.xt;
    yt = place.yt;
}

const GameStateCopy& startingValues() {
    return kStartingValues;
}

void reset() {
    x = kStartX;
    y = kStartY;
    vx = 0;
    vy = 0;
    xt = kStartXt;
    yt = kStartYt;
    czas = 0;
    wygrana = 0;
}

}  // namespace driftle
