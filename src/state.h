// The whole state of the game, in one place.
//
// Every subsystem reads and writes these variables directly by name; the phases of a frame hand
// one another nothing else. Each lives once for the whole process and starts at the value given
// here, which is also exactly what reset() stores for the variables it touches.
//
// Glossary of the Polish names:
//   bezczynny  idle (frames without player input)      okno      window
//   wygrana    won (goal flag)                          czas      time (the run clock)
//   kolec      spike                                    zdarzenie event
//   tlo1/tlo2  near/far background                      pauza     pause (the pause text)
//   win        goal text                                bez       idle marker
//   wall       builds the spike field ("wall" of spikes)
//   s, s_      prefix of a snapshot copy (sx, sxt, s_vx, s_czas)
#pragma once

#include <SFML/Graphics/CircleShape.hpp>

#include <vector>

namespace driftle {

// Sizes of the spike arrays: spikes are numbered 1..100 and the number is the index; slot 0 is
// never used.
constexpr int kSpikeSlots = 101;

// Where a run starts: the bubble's screen centre and the world offsets.
constexpr float kStartX = 150.0f;
constexpr float kStartY = 600.0f;
constexpr float kStartXt = 0.0f;
constexpr float kStartYt = -2100.0f;

// --- Counters and flags ---
extern unsigned bezczynny;  // idle frames since the last key/mouse input; 0 at start
extern unsigned wygrana;    // 1 once the run has reached the goal, else 0
extern bool pause;          // pause flag, switched by P

// --- The bubble (screen pixels) and its snapshot ---
extern float x, y;      // bubble centre; starts at (150, 600)
extern float sx, sy;    // snapshot of x, y; 0 until the first save
extern float sxt, syt;  // snapshot of xt, yt
extern float vx, vy;    // velocity, pixels per frame, always on the grid of tenths
extern float s_vx, s_vy;

// --- World offsets: a world point (cx, cy) is shown at (cx + xt, cy + yt) ---
extern float xt;  // 0 shows the level's left end, -670 its right end
extern float yt;  // 0 shows the level's top, -2100 its bottom (start)

// --- The spike table (built once by wall(), read by the spike pass) ---
extern bool kolec[kSpikeSlots];  // spike i is near the bubble in the current pass step
extern int cx[kSpikeSlots];      // world x of spike i's centre
extern int cy[kSpikeSlots];      // world y of spike i's centre
extern int rot[kSpikeSlots];     // rotation of spike i, whole degrees 0..360

// --- The clock and the speed cap ---
extern int czas;    // run clock in frames (60 a second); stops at its largest value
extern int s_czas;  // snapshot of czas
extern int v;       // speed cap, pixels per frame: 6 or 1

// The spike slots: 101 copies of a template circle made at start-up. Only the count is used: it
// bounds the spike pass.
extern std::vector<sf::CircleShape> tab;

// Puts the current run back at its start: position, velocity, offsets, clock, goal flag.
// Leaves the pause flag, the idle counter, the speed cap, the snapshot and the spikes alone.
void reset();

}  // namespace driftle
