// The fewest frames in which a run can win, counting the spikes (docs/fastest-run.md).
//
// A run's bubble is, at the end of every frame it survives, at a world point further than the
// touch distance from every spike, and from one frame's end to the next its world point moves by
// at most kStep on each axis. At the end of frame t it cannot be higher in the world than the run
// up is by then, nor further right than the run right from the start, and from world x it still
// needs some frames to meet the goal's horizontal conditions (runs right from every screen
// position that world x allows). To win, a run must reach the top of the world (the view at the
// top rests on the bubble at the top scroll edge): so its frame ends form a chain of free points a
// step apart from the start to the top, and at each point it wins no sooner than that point's
// earliest frame plus its frames to the goal; nor sooner than the earliest frame of any earlier
// point, plus the frames the climb from there takes at full speed, plus the frames to the goal.
// No run wins before the least, over every such chain, of the most that its points force.
//
// Covered: every run that never presses L (arrows, restarts, pauses, the cap of 1, saves). Each
// premise is checked on the game's own functions; a failure is named. Each function below runs the
// game's functions on the game state and puts it back as it was.
#pragma once

#include <string>
#include <vector>

namespace driftle::bound {

// The most a world coordinate of the bubble moves from one frame's end to the next: a velocity of
// at most 6.1 for the move, plus, in the frame a scroll rule starts, at most the capped 6 by which
// the offset moves while the bubble is put back on the rule's edge (a window bound moves it by at
// most 6.1 and stops it).
constexpr float kStep = 12.2f;
// A world point no further than this from a spike's centre is touched by the game's own test,
// whatever the float rounding of the screen position and the offset (it is less than 0.001).
constexpr float kSureTouch = 59.9f;
// From one frame end to a later one, with no restart between, the world y climbs by at most
// kClimbPerFrame a frame and kClimbOnce more: the move's 6.1 (with the float rounding of the move
// and the offset, under 0.001 a frame), and once the extra of the frame in which the top rule
// starts; a later start only wins back what the bubble sank on the screen since the rule last
// acted (docs/fastest-run.md).
constexpr double kClimbPerFrame = 6.101;
constexpr double kClimbOnce = 6.11;
// The side of a cell of the world grid the bound searches, in pixels.
constexpr int kCellSize = 2;

struct SpikeBound {
    // The bound: no covered run wins before this frame (0 if a premise failed).
    int frames = 0;
    // The bound from single cells alone, before the climbs between them raise it.
    int pointFrames = 0;
    // The cells of a chain that forces no more than the bound.
    int chainLength = 0;
    // The premise that failed, empty when all held.
    std::string broken;
    // Where the best chain is tightest: a world cell's far corner, the first frame at which the
    // bubble can be that high, and the frames from that world x to the goal.
    int gateX = 0;
    int gateY = 0;
    int gateClimb = 0;
    int gateRun = 0;
};

// The world in cells of kCellSize, each blocked when the game's spike pass touches a bubble at any
// point of it (wholly within kSureTouch of one spike, or of two where their discs overlap), or
// when no bubble can be there.
struct WorldCells {
    int cols = 0;
    int rows = 0;
    std::vector<char> blocked;
    bool blockedAt(double wx, double wy) const;
};
// `broken` names a blocked cell's corner that the game's own spike pass misses.
WorldCells worldCells(std::string& broken);

// The first frame at whose end a covered run's bubble can be at world y <= Y, indexed by whole
// pixels Y of world y (0 to the bottom of the world); `broken` names a failed premise.
std::vector<int> earliestHeights(std::string& broken);

// The first frame at whose end a covered run's bubble can be at world x >= X, indexed by whole
// pixels X of world x (0 to the right end of the world; past 680, the frame for 680).
std::vector<int> earliestWorldX(std::string& broken);

// The fewest frames from the end of a frame at which the bubble is at world x <= `worldX` to the
// end of the frame that wins, under the horizontal rules alone; `broken` names a failed premise.
int framesFromWorldX(int worldX, std::string& broken);

// The largest distance the bubble's world point moved in one frame over the states sampled near
// the scroll edges and the window bounds, each axis, every velocity (kStep must hold it).
float largestStep();

// The spike-counting bound, with every premise checked.
SpikeBound spikeBound();

}  // namespace driftle::bound
