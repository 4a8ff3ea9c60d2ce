#include "spike_bound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "lower_bound.h"
#include "sim/motion.h"
#include "sim/spikes.h"
#include "sim/state.h"
#include "sim/tick.h"

namespace driftle::bound {

namespace {

// Far more than either reference run needs.
constexpr int kFrameLimit = 100000;
// The world grid, and within it the world points the bubble's centre can be at: a screen position
// stays within 6.1 of its window bounds (a bound puts it back before each move), an offset within 6
// of its scroll range (a rule tests it before moving it by the capped velocity). So world x lies
// strictly between 25 - 6.1 - 6 and 575 + 6.1 + 670 + 6, and world y likewise.
constexpr int kWorldWidth = 1300;
constexpr int kWorldHeight = 2800;
constexpr int kWorldLeft = 12;
constexpr int kWorldRight = 1258;
constexpr int kWorldTop = 12;
constexpr int kWorldBottom = 2738;
// World x below this needs an offset above its lowest (the screen x is at least 18.9): the
// screen x is then at most the right scroll edge.
constexpr int kScrollingX = 680;
// A win needs yt > -38, which only the top rule brings, putting the bubble at world y 200 - yt:
// below this, at a frame end before the win or at the winning frame itself (then the frame end
// before it is within a step).
constexpr float kTopWorldY = kScrollTop - kGoalYt;

std::string at(int frame, const std::string& what) {
    return "frame " + std::to_string(frame) + ": " + what;
}

// The run up from the start, as in lower_bound.cpp, on until its offset reaches 0: its world y at
// the end of each frame (index 0 the start), or a failed premise.
std::vector<double> runUp(std::string& broken) {
    startState();
    std::vector<double> heights{static_cast<double>(y) - yt};
    bool scrolling = false;
    for (int frame = 1; frame <= kFrameLimit; ++frame) {
        const float y0 = y;
        const float yt0 = yt;
        const float vy0 = vy;
        moveFrame({false, false, true, false});
        if (!(vy <= vy0 && vy <= 0 && y <= y0 && yt >= yt0)) {
            broken = at(frame, "the run up does not keep going up");
            return {};
        }
        if (!(y >= kScrollTop && y <= kStartY)) {
            broken = at(frame, "the run up left the band from the top edge to the start");
            return {};
        }
        const bool topRule = y == kScrollTop && yt != yt0;
        if ((scrolling && !topRule) || (!topRule && yt != kLowestYt)) {
            broken = at(frame, "the run up does not scroll in one piece");
            return {};
        }
        scrolling = topRule;
        heights.push_back(static_cast<double>(y) - yt);
        if (yt >= 0) {
            return heights;
        }
    }
    broken = "the run up never brought the offset to 0";
    return {};
}

// Right held from the screen position (x0, xt0) at full speed: the frame that ends with the goal's
// horizontal conditions, checking the premises of the induction that puts every run whose state
// is behind this one's start behind it ever after (docs/fastest-run.md).
int runRightFrom(float x0, float xt0, float vx0, std::string& broken,
                 std::vector<double>* reach = nullptr) {
    startState();
    x = x0;
    xt = xt0;
    vx = vx0;
    const std::string from =
        "the run right from x " + std::to_string(x0) + ", xt " + std::to_string(xt0) + ", ";
    bool scrolled = false;
    for (int frame = 1; frame <= kFrameLimit; ++frame) {
        const float xs = x;
        const float xts = xt;
        const float vxs = vx;
        moveFrame({false, true, false, false});
        if (!(vx >= vxs && vx >= 0 && x >= xs && xt <= xts)) {
            broken = from + at(frame, "does not keep going right");
            return 0;
        }
        if (!(x >= kLeftBound && x <= kRightBound)) {
            broken = from + at(frame, "meets a window bound");
            return 0;
        }
        if (xt < 0 && x < kScrollLeft) {
            broken = from + at(frame, "is left of the left scroll edge while scrolled");
            return 0;
        }
        const bool rightRule = x == kScrollRight && xt != xts;
        if (xts > kLowestXt) {
            if ((scrolled && !rightRule) || (!rightRule && xt != xt0)) {
                broken = from + at(frame, "does not scroll in one piece");
                return 0;
            }
        } else if (xts == kLowestXt || xt != xts) {
            broken = from + at(frame, "moves the offset at or below its limit");
            return 0;
        }
        scrolled = scrolled || rightRule;
        if (reach != nullptr) {
            reach->push_back(static_cast<double>(x) - xt);
        }
        if (xt < kLowestXt && x > kGoalX) {
            return frame;
        }
    }
    broken = from + "never meets the goal's horizontal conditions";
    return 0;
}

// The world step of one frame from a sampled state, on the axis of (position, offset, velocity):
// the other axis is held where no rule acts and the goal fails.
double stepFrom(bool horizontal, float position, float offset, float velocity, int arrow) {
    startState();
    x = horizontal ? position : 300.0f;
    xt = horizontal ? offset : 0.0f;
    vx = horizontal ? velocity : 0.0f;
    y = horizontal ? 300.0f : position;
    yt = horizontal ? -1000.0f : offset;
    vy = horizontal ? 0.0f : velocity;
    const double before = horizontal ? static_cast<double>(x) - xt : static_cast<double>(y) - yt;
    HeldKeys keys;
    keys.left = horizontal && arrow < 0;
    keys.right = horizontal && arrow > 0;
    keys.up = !horizontal && arrow < 0;
    keys.down = !horizontal && arrow > 0;
    moveFrame(keys);
    const double after = horizontal ? static_cast<double>(x) - xt : static_cast<double>(y) - yt;
    return std::fabs(after - before);
}

// Whether the game's own spike pass touches the bubble at world (wx, wy), with the world point
// split into a screen position and an offset in two ways.
bool touchedAt(int wx, int wy) {
    const float splits[2][2] = {{0.0f, -2100.0f}, {-335.5f, -1000.25f}};
    for (const auto& split : splits) {
        startState();
        xt = split[0];
        yt = split[1];
        x = static_cast<float>(wx) + xt;
        y = static_cast<float>(wy) + yt;
        SpikesShown shown;
        if (!spikePass(shown)) {
            return false;
        }
    }
    return true;
}

// The game state, put back as it was when the bound's runs are done with it.
class KeptState {
public:
    KeptState() : saved_(copyGameState()) {}
    ~KeptState() { restoreGameState(saved_); }
    KeptState(const KeptState&) = delete;
    KeptState& operator=(const KeptState&) = delete;

private:
    GameStateCopy saved_;
};

// The spike table as start-up draws it and a slot for every spike, for the bound's spike passes;
// the game state and the slots are put back as they were afterwards.
class Level {
public:
    Level() : saved_(copyGameState()), slots_(tab) { startState(); }
    ~Level() {
        restoreGameState(saved_);
        tab = slots_;
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

private:
    GameStateCopy saved_;
    std::vector<SpikeSlot> slots_;
};

struct Point {
    double x, y;
};

// Whether every vertex of a polygon lies within kSureTouch of spike i: then the whole polygon does,
// as a disc is convex. A millionth is given away against the rounding of the check itself.
bool withinSpike(const std::vector<Point>& polygon, int i) {
    const double sure = static_cast<double>(kSureTouch) * kSureTouch - 1e-6;
    for (const Point& p : polygon) {
        const double dx = p.x - cx[i];
        const double dy = p.y - cy[i];
        if (dx * dx + dy * dy > sure) {
            return false;
        }
    }
    return true;
}

// The part of a convex polygon on the side of spike i of the line halfway between spikes i and j.
std::vector<Point> nearerTo(const std::vector<Point>& polygon, int i, int j) {
    // Nearer to i: 2 p.(j - i) <= |j|^2 - |i|^2, a linear test.
    const double ax = 2.0 * (cx[j] - cx[i]);
    const double ay = 2.0 * (cy[j] - cy[i]);
    const double limit = static_cast<double>(cx[j]) * cx[j] + static_cast<double>(cy[j]) * cy[j] -
                         static_cast<double>(cx[i]) * cx[i] - static_cast<double>(cy[i]) * cy[i];
    auto side = [&](const Point& p) { return ax * p.x + ay * p.y - limit; };
    std::vector<Point> part;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const Point& a = polygon[k];
        const Point& b = polygon[(k + 1) % polygon.size()];
        const double sa = side(a);
        const double sb = side(b);
        if (sa <= 0) {
            part.push_back(a);
        }
        if ((sa < 0 && sb > 0) || (sa > 0 && sb < 0)) {
            const double t = sa / (sa - sb);
            part.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return part;
}

}  // namespace

bool WorldCells::blockedAt(double wx, double wy) const {
    const int col = static_cast<int>(std::floor(wx / kCellSize));
    const int row = static_cast<int>(std::floor(wy / kCellSize));
    return col < 0 || row < 0 || col >= cols || row >= rows ||
           blocked[static_cast<std::size_t>(row) * cols + col] != 0;
}

WorldCells worldCells(std::string& broken) {
    const Level level;
    WorldCells g;
    g.cols = kWorldWidth / kCellSize;
    g.rows = kWorldHeight / kCellSize;
    g.blocked.assign(static_cast<std::size_t>(g.cols) * g.rows, 0);
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            g.blocked[static_cast<std::size_t>(row) * g.cols + col] =
                (col + 1) * kCellSize <= kWorldLeft || col * kCellSize >= kWorldRight ||
                (row + 1) * kCellSize <= kWorldTop || row * kCellSize >= kWorldBottom;
        }
    }
    std::vector<char> touched(g.blocked.size(), 0);
    const long sure = static_cast<long>(std::floor(kSureTouch * kSureTouch));
    for (int i = 1; i <= kSpikeCount; ++i) {
        const int r = static_cast<int>(kSureTouch) / kCellSize + 2;
        const int ci = cx[i] / kCellSize;
        const int cj = cy[i] / kCellSize;
        for (int row = std::max(0, cj - r); row <= std::min(g.rows - 1, cj + r); ++row) {
            for (int col = std::max(0, ci - r); col <= std::min(g.cols - 1, ci + r); ++col) {
                bool inside = true;
                for (int corner = 0; corner < 4 && inside; ++corner) {
                    const long dx = (col + corner % 2) * kCellSize - cx[i];
                    const long dy = (row + corner / 2) * kCellSize - cy[i];
                    inside = dx * dx + dy * dy <= sure;
                }
                touched[static_cast<std::size_t>(row) * g.cols + col] |= inside;
            }
        }
    }
    // Where two kill discs overlap, a cell may lie across both: it is covered when its part nearer
    // to each of the two spikes lies within that spike's disc.
    for (int i = 1; i <= kSpikeCount; ++i) {
        for (int j = i + 1; j <= kSpikeCount; ++j) {
            const int dx = cx[j] - cx[i];
            const int dy = cy[j] - cy[i];
            if (dx * dx + dy * dy >= 4 * kSureTouch * kSureTouch) {
                continue;
            }
            const int left = std::max(0, std::max(cx[i], cx[j]) - 61) / kCellSize;
            const int right = std::min(g.cols - 1, (std::min(cx[i], cx[j]) + 61) / kCellSize);
            const int top = std::max(0, std::max(cy[i], cy[j]) - 61) / kCellSize;
            const int bottom = std::min(g.rows - 1, (std::min(cy[i], cy[j]) + 61) / kCellSize);
            for (int row = top; row <= bottom; ++row) {
                for (int col = left; col <= right; ++col) {
                    char& cellTouched = touched[static_cast<std::size_t>(row) * g.cols + col];
                    if (cellTouched != 0) {
                        continue;
                    }
                    const double x0 = col * kCellSize;
                    const double y0 = row * kCellSize;
                    const std::vector<Point> square = {{x0, y0},
                                                       {x0 + kCellSize, y0},
                                                       {x0 + kCellSize, y0 + kCellSize},
                                                       {x0, y0 + kCellSize}};
                    cellTouched = withinSpike(nearerTo(square, i, j), i) &&
                                  withinSpike(nearerTo(square, j, i), j);
                }
            }
        }
    }
    // The game's own test agrees: it touches every corner of every blocked cell.
    std::vector<char> checked(static_cast<std::size_t>(g.cols + 1) * (g.rows + 1), 0);
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            if (!touched[static_cast<std::size_t>(row) * g.cols + col]) {
                continue;
            }
            for (int corner = 0; corner < 4; ++corner) {
                const int cc = col + corner % 2;
                const int cr = row + corner / 2;
                char& done = checked[static_cast<std::size_t>(cr) * (g.cols + 1) + cc];
                if (done != 0) {
                    continue;
                }
                done = 1;
                const int wx = cc * kCellSize;
                const int wy = cr * kCellSize;
                if (!touchedAt(wx, wy)) {
                    broken = "the spike pass misses world (" + std::to_string(wx) + ", " +
                             std::to_string(wy) + "), within " + std::to_string(kSureTouch) +
                             " of a spike";
                    return g;
                }
            }
        }
    }
    for (std::size_t c = 0; c < touched.size(); ++c) {
        g.blocked[c] |= touched[c];
    }
    return g;
}

std::vector<int> earliestHeights(std::string& broken) {
    const KeptState kept;
    const std::vector<double> up = runUp(broken);
    if (up.empty()) {
        return {};
    }
    // A run's state is behind the run up's (y no smaller, yt no larger), so its world y is at
    // least the run up's. Once the run up's offset reaches 0, the frame is late enough for any
    // height.
    const int last = static_cast<int>(up.size()) - 1;
    std::vector<int> earliest(kWorldHeight + 1, last);
    for (int t = last - 1; t >= 0; --t) {
        const double lowest = up[static_cast<std::size_t>(t)];
        for (int wy = std::max(0, static_cast<int>(std::ceil(lowest))); wy <= kWorldHeight; ++wy) {
            earliest[static_cast<std::size_t>(wy)] = t;
        }
    }
    return earliest;
}

std::vector<int> earliestWorldX(std::string& broken) {
    const KeptState kept;
    std::vector<double> reach{static_cast<double>(kStartX) - kStartXt};
    runRightFrom(kStartX, kStartXt, 0.0f, broken, &reach);
    if (!broken.empty()) {
        return {};
    }
    // A run's state is behind the run right's from the start (x no larger, xt no smaller while the
    // run right's is above -670), so its world x is at most the run right's: until that reaches
    // kScrollingX, long before its offset passes -670.
    std::vector<int> earliest(kWorldWidth + 1, 0);
    int t = 0;
    for (int wx = 0; wx <= kWorldWidth; ++wx) {
        while (wx <= kScrollingX && t + 1 < static_cast<int>(reach.size()) &&
               reach[static_cast<std::size_t>(t)] < wx) {
            ++t;
        }
        earliest[static_cast<std::size_t>(wx)] = t;
    }
    return earliest;
}

int framesFromWorldX(int worldX, std::string& broken) {
    const KeptState kept;
    if (worldX >= kScrollingX) {
        return 1;  // at least the winning frame itself
    }
    // A state with world x <= worldX has xt > -670, so x <= 400 (else the right rule would have
    // put it back), and x >= 18.9; when x < 200, xt >= 0 (else the left rule would have). Each
    // screen pixel [x0 - 1, x0] (the first from 18) is covered by a start at x0 with the lowest
    // offset it allows and the velocity 6: every run from a state there is behind the run right
    // from that start.
    int fewest = kFrameLimit;
    for (int x0 = static_cast<int>(kLeftBound); x0 <= static_cast<int>(kScrollRight); ++x0) {
        const int lowestX = x0 == static_cast<int>(kLeftBound) ? 18 : x0 - 1;
        // A quarter pixel lower than the lowest offset, so that steps of 6 never stop the scroll
        // exactly on its limit, where the goal's xt < -670 would never come (from 0 they miss it).
        float xt0 = static_cast<float>(lowestX - worldX) - 0.25f;
        if (x0 < static_cast<int>(kScrollLeft)) {
            xt0 = std::max(xt0, 0.0f);
        }
        const int frames =
            runRightFrom(static_cast<float>(x0), xt0, static_cast<float>(kFastCap), broken);
        if (!broken.empty()) {
            return 0;
        }
        fewest = std::min(fewest, frames);
    }
    return fewest;
}

float largestStep() {
    const KeptState kept;
    double largest = 0;
    for (const bool horizontal : {true, false}) {
        const float low = horizontal ? kLeftBound : kTopBound;
        const float high = horizontal ? kRightBound : kBottomBound;
        const float nearEdge = horizontal ? kScrollLeft : kScrollTop;
        const float farEdge = horizontal ? kScrollRight : kScrollBottom;
        const float lowest = horizontal ? kLowestXt : kLowestYt;
        for (int tenths = -60; tenths <= 60; ++tenths) {
            const float velocity = static_cast<float>(tenths) / 10;
            for (const float offset :
                 {lowest - 5.5f, lowest, lowest + 0.5f, lowest / 2, -0.5f, 0.0f, 5.5f}) {
                const auto sample = [&](float position) {
                    // Only the states a run can be in: scrolled, the bubble is not past the edge
                    // that would scroll on.
                    if ((offset < 0 && position < nearEdge) ||
                        (offset > lowest && position > farEdge)) {
                        return;
                    }
                    for (const int arrow : {-1, 0, 1}) {
                        largest = std::max(largest,
                                           stepFrom(horizontal, position, offset, velocity, arrow));
                    }
                };
                for (float position = low - 6.1f; position <= high + 6.1f; position += 0.05f) {
                    sample(position);
                }
                // Exactly at the edges, from where the velocity just reaches them.
                for (const float position : {farEdge - velocity, farEdge - velocity - 0.1f,
                                             nearEdge - velocity, nearEdge - velocity + 0.1f}) {
                    sample(position);
                }
            }
        }
    }
    return static_cast<float>(largest);
}

namespace {

// Whether some chain from the start to the top keeps every frame it forces below `beat`: at each
// cell q, the frame is at least the cell's earliest (its height and its world x from the start),
// and at least the earliest of each cell p before it on the chain plus the frames the climb from
// p to q takes; and the run then needs H of q's world x more. The climbs from all the cells
// before q fold into one number, the largest earliest(p) + y(p) / kClimbPerFrame, which the search
// keeps as small as it can for each cell (a smaller one is never worse). Fills `chain` with the
// cells of a chain that does, from the top back to the start.
bool chainBelow(int beat, const WorldCells& g, const std::vector<int>& climb,
                const std::vector<int>& across, const std::vector<int>& run,
                std::vector<int>& chain) {
    const int reach = static_cast<int>(std::ceil(kStep / kCellSize));
    const std::size_t cells = static_cast<std::size_t>(g.cols) * g.rows;
    std::vector<double> carried(cells, 1e300);
    std::vector<int> parent(cells, -1);
    auto earliest = [&](int col, int row) {
        const int below = (row + 1) * kCellSize;
        const int left = col * kCellSize;
        return std::max(climb[static_cast<std::size_t>(below)],
                        across[static_cast<std::size_t>(left)]);
    };
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    const int startCol = static_cast<int>(kStartX - kStartXt) / kCellSize;
    const int startRow = static_cast<int>(kStartY - kStartYt) / kCellSize;
    const int start = startRow * g.cols + startCol;
    carried[static_cast<std::size_t>(start)] =
        earliest(startCol, startRow) + startRow * kCellSize / kClimbPerFrame;
    queue.push({carried[static_cast<std::size_t>(start)], start});
    while (!queue.empty()) {
        const auto [value, at] = queue.top();
        queue.pop();
        if (value > carried[static_cast<std::size_t>(at)]) {
            continue;
        }
        const int col = at % g.cols;
        const int row = at / g.cols;
        if (row * kCellSize < kTopWorldY + kStep) {
            chain.clear();
            for (int c = at; c >= 0; c = parent[static_cast<std::size_t>(c)]) {
                chain.push_back(c);
            }
            return true;
        }
        for (int r = std::max(0, row - reach); r <= std::min(g.rows - 1, row + reach); ++r) {
            for (int c = std::max(0, col - reach); c <= std::min(g.cols - 1, col + reach); ++c) {
                const std::size_t to = static_cast<std::size_t>(r) * g.cols + c;
                if (g.blocked[to]) {
                    continue;
                }
                const double through =
                    std::max(value, earliest(c, r) + r * kCellSize / kClimbPerFrame);
                const double arrives =
                    through - ((r + 1) * kCellSize + kClimbOnce) / kClimbPerFrame;
                const double frame =
                    std::max(static_cast<double>(earliest(c, r)), std::ceil(arrives - 1e-9));
                if (frame + run[static_cast<std::size_t>(c)] >= beat) {
                    continue;
                }
                if (through < carried[to]) {
                    carried[to] = through;
                    parent[to] = at;
                    queue.push({through, static_cast<int>(to)});
                }
            }
        }
    }
    return false;
}

// The bound from single cells, raised by the climbs between them: the least frame that every chain
// forces, found by halving between the single cells' bound and 300 frames more.
void refineByClimbs(const WorldCells& g, const std::vector<int>& climb,
                    const std::vector<int>& across, const std::vector<int>& run,
                    SpikeBound& result) {
    std::vector<int> chain;
    int low = result.pointFrames;  // every chain forces it
    int high = result.pointFrames + 300;
    if (!chainBelow(high + 1, g, climb, across, run, chain)) {
        result.broken = "the climbs force more than 300 frames over the single cells' bound";
        return;
    }
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (chainBelow(middle, g, climb, across, run, chain)) {
            high = middle - 1;
        } else {
            low = middle;
        }
    }
    result.frames = low;
    chainBelow(low + 1, g, climb, across, run, chain);
    result.chainLength = static_cast<int>(chain.size());
}

}  // namespace

SpikeBound spikeBound() {
    SpikeBound result;
    const Level level;
    if (firstSpike() != kSpikeCount) {
        result.broken = "the spike pass does not test every spike";
        return result;
    }
    const float step = largestStep();
    if (!(step <= kStep)) {
        result.broken = "a frame moved the bubble " + std::to_string(step) +
                        " in the world, more than the step of " + std::to_string(kStep);
        return result;
    }
    const std::vector<int> climb = earliestHeights(result.broken);
    if (!result.broken.empty()) {
        return result;
    }
    std::vector<int> run(kWorldWidth / kCellSize + 1);
    for (int col = 0; col < static_cast<int>(run.size()); ++col) {
        run[static_cast<std::size_t>(col)] = framesFromWorldX((col + 1) * kCellSize, result.broken);
        if (!result.broken.empty()) {
            return result;
        }
    }
    const std::vector<int> across = earliestWorldX(result.broken);
    if (!result.broken.empty()) {
        return result;
    }
    const WorldCells g = worldCells(result.broken);
    if (!result.broken.empty()) {
        return result;
    }
    // f of a cell: its far corner is as high and as far right as any point of it can be.
    auto f = [&](int col, int row) {
        const int height = (row + 1) * kCellSize;
        return climb[static_cast<std::size_t>(height)] + run[static_cast<std::size_t>(col)];
    };
    // The chain whose largest f is least, from the start to the top: cells in the order of the
    // largest f met on the way to them (a bucket queue), each taken once.
    const int reach = static_cast<int>(std::ceil(kStep / kCellSize));
    const int cells = g.cols * g.rows;
    constexpr int kNone = 1 << 30;
    std::vector<int> worst(static_cast<std::size_t>(cells), kNone);
    std::vector<int> tightest(static_cast<std::size_t>(cells), -1);
    std::vector<std::vector<int>> buckets;
    const int startCol = static_cast<int>(kStartX - kStartXt) / kCellSize;
    const int startRow = static_cast<int>(kStartY - kStartYt) / kCellSize;
    const int start = startRow * g.cols + startCol;
    worst[static_cast<std::size_t>(start)] = f(startCol, startRow);
    tightest[static_cast<std::size_t>(start)] = start;
    buckets.resize(static_cast<std::size_t>(worst[static_cast<std::size_t>(start)]) + 1);
    buckets.back().push_back(start);
    for (std::size_t value = 0; value < buckets.size(); ++value) {
        for (std::size_t k = 0; k < buckets[value].size(); ++k) {
            const int at = buckets[value][k];
            if (worst[static_cast<std::size_t>(at)] != static_cast<int>(value)) {
                continue;
            }
            const int col = at % g.cols;
            const int row = at / g.cols;
            if (row * kCellSize < kTopWorldY + kStep) {
                const int gate = tightest[static_cast<std::size_t>(at)];
                result.pointFrames = static_cast<int>(value);
                result.gateX = (gate % g.cols + 1) * kCellSize;
                result.gateY = (gate / g.cols + 1) * kCellSize;
                result.gateClimb = climb[static_cast<std::size_t>(result.gateY)];
                result.gateRun = run[static_cast<std::size_t>(gate % g.cols)];
                refineByClimbs(g, climb, across, run, result);
                return result;
            }
            for (int r = std::max(0, row - reach); r <= std::min(g.rows - 1, row + reach); ++r) {
                for (int c = std::max(0, col - reach); c <= std::min(g.cols - 1, col + reach);
                     ++c) {
                    const int to = r * g.cols + c;
                    if (g.blocked[static_cast<std::size_t>(to)]) {
                        continue;
                    }
                    const int here = f(c, r);
                    const int w = std::max(static_cast<int>(value), here);
                    if (w < worst[static_cast<std::size_t>(to)]) {
                        worst[static_cast<std::size_t>(to)] = w;
                        tightest[static_cast<std::size_t>(to)] =
                            here > static_cast<int>(value) ? to
                                                           : tightest[static_cast<std::size_t>(at)];
                        if (static_cast<std::size_t>(w) >= buckets.size()) {
                            buckets.resize(static_cast<std::size_t>(w) + 1);
                        }
                        buckets[static_cast<std::size_t>(w)].push_back(to);
                    }
                }
            }
        }
    }
    result.broken = "no chain of free points reaches the top";
    return result;
}

}  // namespace driftle::bound
