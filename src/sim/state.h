// The whole state of the game, in one place.
//
// Every subsystem reads and writes these variables directly by name; the phases of a frame hand
// one another nothing else. Each lives once for the whole process and starts at the value given
// here, which is also exactly what reset() stores for the variables it touches. Nothing here
// knows the window library: the simulation builds without it.
//
// Glossary: the game keeps the Polish names its first author gave it, in code, files and texts.
//   The state (this file)
//     bezczynny  idle: frames without player input   wygrana  won: the goal flag
//     czas       time: the run clock, in frames       v        speed cap ("velocity"), px/frame
//     pause      the pause flag (English already). It shares its name with POSIX pause(), so no
//                file may say `using namespace driftle`: the name is always qualified.
//     kolec      spike: each spike's near flag in the spike pass
//     tab        table: the spike slots, whose count bounds the spike pass
//     s, s_      prefix of a snapshot copy (sx, sxt, s_vx, s_czas): sx and sy are the saved
//                bubble centre, never screen coordinates in general
//     wall       builds the spike field (a "wall" of spikes), in spikes.h
//   The window and the scene (window/)
//     okno       window                               zdarzenie  event: the record the drain fills
//     tlo1, tlo2 near and far background sprites ("background"); t1, t2 their textures
//     pauza      the pause text ("pause")             czas1      the clock text ("time")
//     win        the goal text                        circle0    the bubble
//     bez        the idle marker (from bezczynny); b1 its texture
//     claw       a spike's triangle; c1 the spike texture painted on it
//     str        the one stream that composes the texts' strings
//   Files
//     pliki/           "files": the assets' folder beside the game
//     czcionka.ttf     "font"; tlo1.png and tlo2.png the backgrounds; claw.png the spike texture;
//     bezczynny.png    the idle marker's image
//   Texts
//     "PAUZA"                  PAUSE            "Wygrana!!! Jejeje"  Won!!! Hee hee
//     "P - Pauza"              P - Pause        "D - Kordy"          D - Coords
//     "Sterowanie - strzalki"  Steering - arrows   ("R - Reset", "S - Save", "L - Load" and
//                                                   "V - Vmax= 1 or 6" are English)
#pragma once

#include <cfloat>
#include <cstddef>
#include <vector>

// Every float operation of the game is rounded to float as it happens, so that every build
// reaches the same states (a 32-bit x86 build gets SSE arithmetic for this:
// cmake/float_eval.cmake).
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must not use excess precision");

namespace driftle {

// Frames per second: the loop's cap, and so the clock's frames to a second.
constexpr unsigned kFrameRate = 60;

// Spikes are numbered 1..kSpikeCount and the number is the index; slot 0 is never used.
constexpr int kSpikeCount = 100;
constexpr int kSpikeSlots = kSpikeCount + 1;

// The scroll range of the world offsets: 0 shows the level's left and top ends.
constexpr float kLowestXt = -670.0f;
constexpr float kLowestYt = -2100.0f;

// Where a run starts: the bubble's screen centre, and the level's bottom left in view.
constexpr float kStartX = 150.0f;
constexpr float kStartY = 600.0f;
constexpr float kStartXt = 0.0f;
constexpr float kStartYt = kLowestYt;

// The two speed caps that V switches between, pixels per frame.
constexpr int kFastCap = 6;
constexpr int kSlowCap = 1;

// --- Counters and flags ---
// Idle frames since the last key or mouse input. Counted by the frame, cleared by the events.
extern unsigned bezczynny;
// 1 once the run has reached the goal, else 0. Set by the goal test, cleared by reset and L.
extern unsigned wygrana;
// Pause flag, switched by P.
extern bool pause;

// --- The bubble (screen pixels) and its snapshot ---
// Bubble centre; starts at (150, 600). Written by reset, the motion and scroll steps, and L.
extern float x, y;
// Velocity, pixels per frame, always on the grid of tenths. Written by reset, the steering and
// motion steps, and L.
extern float vx, vy;
// The snapshot: written by S only, read by L only; all 0 until the first save.
extern float sx, sy;
extern float sxt, syt;
extern float s_vx, s_vy;

// --- World offsets: a world point (cx, cy) is shown at (cx + xt, cy + yt) ---
// Written by reset, the scroll step and L. xt runs from 0 (the level's left end) to -670 (its
// right end); yt from 0 (its top) to -2100 (its bottom, the start).
extern float xt;
extern float yt;

// --- The spike table ---
// Near flags ("spike") of the spike pass: set and cleared again within each spike's step. Kept,
// though no frame ever sees one set, because the pass is written around it: a near spike is the
// one tested for a touch and drawn.
extern bool kolec[kSpikeSlots];
// Spike centres in world pixels and rotations in whole degrees (0..360): written once by wall().
extern int cx[kSpikeSlots];
extern int cy[kSpikeSlots];
extern int rot[kSpikeSlots];

// --- The clock and the speed cap ---
// Run clock in frames; stops at its largest value. Counted by the frame, written by reset and L.
extern int czas;
// Snapshot of czas: written by S, read by L.
extern int s_czas;
// Speed cap, pixels per frame: kFastCap or kSlowCap, switched by V.
extern int v;

// One spike slot: a copy of the slots' template, a circle of this radius and this many points
// that is never drawn. Kept as the game has it: the slots are a list of shapes in the game's
// structure, and their count, not the number of spikes, is what bounds the spike pass.
struct SpikeSlot {
    float radius = 0;
    std::size_t points = 0;
};
// The spike slots: kSpikeSlots copies of the template, filled once at start-up. Only the count
// is used: the spike pass starts at the count less one.
extern std::vector<SpikeSlot> tab;

// Every variable above but the spike slots (made once and never changed), copied: for a program
// that runs a second game beside the first (driftle-demo's race) and the tests, which put the
// game state back as it was.
struct GameStateCopy {
    unsigned bezczynny, wygrana;
    bool pause;
    float x, y, vx, vy, sx, sy, sxt, syt, s_vx, s_vy, xt, yt;
    bool kolec[kSpikeSlots];
    int cx[kSpikeSlots], cy[kSpikeSlots], rot[kSpikeSlots];
    int czas, s_czas, v;
};
GameStateCopy copyGameState();
void restoreGameState(const GameStateCopy& copy);

// The values every variable holds as the process starts, before start-up (startState(), tick.h)
// draws the spike table and makes the slots.
const GameStateCopy& startingValues();

// Where a run stands in flight: the bubble's screen centre and velocity and the world offsets. For
// the tests and tools that start from a point of the level rather than the start pad.
struct RunPlace {
    float x, y, vx, vy, xt, yt;
};
RunPlace runPlace();
void placeRun(const RunPlace& place);

// Puts the current run back at its start: position, velocity, offsets, clock, goal flag.
// Leaves the pause flag, the idle counter, the speed cap, the snapshot and the spikes alone.
// Called at start-up, by R, and by a spike that touches the bubble.
void reset();

}  // namespace driftle
