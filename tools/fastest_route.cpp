// Searches for the fastest winning run: arrows only, from a fresh start, through the game's own
// simulation, and writes the best one found as a demo recorded as a keyboard plays it
// (docs/fastest-run.md).
//
// A beam search, one frame at a time: every state of the beam is run through one frame with each
// of the nine ways of holding the arrows (none, one, or two on different axes), a state that
// touches a spike is dropped, and the next beam keeps the states with the least time to go; the
// first state that ends won is the route. The time to go is a map of the free water (the world
// points further than the touch distance from every spike): the fewest frames to the goal corner
// at full speed on both axes at once, through free points only. Ranked by that alone, the beam
// fills with states too fast to turn the next corner, all of which then die; so it keeps at most
// a share of its states for each velocity cell, and slower states survive to brake in time.
// States that cannot win by the frame limit, by the lower bound's reasoning applied from where
// they are, are dropped before they are ranked.
//
// Output: the route as runs of held keys, "<keys>*<frames>", as --prefix reads them.
//
// Improving (--improve) is a local search over a winning route: from each given frame, the rest is
// searched anew, allowed one frame less than the best so far, and a shorter route is kept only
// once the game's simulation has replayed it from the start to a win in its last frame.
//
// usage: fastest_route [OPTION VALUE]...
//   --beam N          states kept per frame (default 40000)
//   --per-velocity N  states kept per velocity cell (default beam / 40)
//   --bins N          velocity cells per pixel a frame, on each axis (default 1)
//   --grain PIXELS    one state per world position rounded to this, and velocity (default 1)
//   --escape FRAMES   drop the states that no simple plan keeps clear that long (default 0: off)
//   --lookahead N     rank a state by the map where its velocity carries it in N frames, plus N
//                     (default 0: by the map where it is)
//   --limit FRAMES    drop the states that cannot win by this frame (default 900)
//   --prefix FILE     play the first frames of a route written by this tool (or of a demo's held
//                     arrows), and search on from where they end: a route is improved piece by
//                     piece (docs/fastest-run.md)
//   --keep FRAMES     how many frames of the prefix to play (default all)
//   --improve F,F,... improve the prefix, a whole winning route: search its rest anew from each of
//                     these frames in turn, and keep each shorter route that the game's own
//                     simulation replays to a win (docs/fastest-run.md)
//   --lookaheads N,N  when improving, search from each frame with each of these look-aheads
//   --demo FILE       write the route found there as a demo
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <queue>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "route.h"
#include "sim/demo_file.h"
#include "sim/tick.h"

namespace driftle::route {
namespace {

// The goal in world points: right of xt = -670 with x > 570, above yt = -38 with y held at 200.
constexpr int kGoalWorldX = 1241;
constexpr int kGoalWorldY = 237;
constexpr float kTopSpeed = 6.0f;
constexpr float kUnreachable = 1e30f;

// Frames to the goal at full speed on both axes, from every free world point (Chebyshev steps
// through free points, over the top speed).
std::vector<float> timeToGoal(const std::vector<char>& open) {
    std::vector<int> steps(open.size(), -1);
    std::queue<int> queue;
    for (int wy = kMinY; wy <= kGoalWorldY; ++wy) {
        for (int wx = kGoalWorldX; wx <= kMaxX; ++wx) {
            if (open[cell(wx, wy)]) {
                steps[cell(wx, wy)] = 0;
                queue.push(cell(wx, wy));
            }
        }
    }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop();
        forEachNeighbour(at, [&](int to, bool) {
            if (open[to] && steps[to] < 0) {
                steps[to] = steps[at] + 1;
                queue.push(to);
            }
        });
    }
    std::vector<float> time(open.size(), kUnreachable);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] >= 0) {
            time[i] = static_cast<float>(steps[i]) / kTopSpeed;
        }
    }
    return time;
}

// The fewest frames in which an offset can still move by more than `distance` from a velocity of
// `speed` towards it: each frame it moves by at most the speed plus 0.1 more a frame, up to 6.1.
int framesToCover(float distance, float speed) {
    if (distance < 0) {
        return 0;
    }
    double covered = 0;
    double s = std::max(0.0f, speed);
    int frames = 0;
    while (covered <= distance) {
        s = std::min(s + 0.1, 6.1);
        covered += s;
        ++frames;
    }
    return frames;
}

// A lower bound of the frames still needed to win from the current state: yt must rise above -38,
// which only the top rule does, by the capped velocity; xt must fall below -670, which only the
// right rule does while x is past 400, and x must then pass 570 from 400 (docs/fastest-run.md).
int framesStillNeeded() {
    const int vertical = framesToCover(kGoalYt - yt, -vy);
    const float horizontalDistance =
        xt > kLowestXt ? (xt - kLowestXt) + (kGoalX - kScrollRight) : kGoalX - x;
    const int horizontal = framesToCover(horizontalDistance, vx);
    return std::max(vertical, horizontal);
}

// Whether a state can still keep clear of the spikes for `horizon` frames by one of nine simple
// plans (each axis brakes, or pushes one way or the other), roughly: the world position moves by
// the velocity, and the water is read from a map a pixel more lenient than the touch distance. A
// state that none of them saves is too fast for the spikes ahead.
bool canEscape(float wx, float wy, float vx0, float vy0, const std::vector<char>& clear,
               int horizon) {
    return somePlanKeeps(wx, wy, vx0, vy0, kTopSpeed, horizon, [&](float px, float py) {
        const int cxw = std::clamp(static_cast<int>(std::lround(px)), kMinX, kMaxX);
        const int cyw = std::clamp(static_cast<int>(std::lround(py)), kMinY, kMaxY);
        return clear[cell(cxw, cyw)] != 0;
    });
}

struct State {
    float x, y, vx, vy, xt, yt;
    float score;
    int parent;         // index in the previous layer
    std::uint8_t keys;  // bits: left, right, up, down
};

void load(const State& s) {
    placeRun({s.x, s.y, s.vx, s.vy, s.xt, s.yt});
    czas = 1;
    wygrana = 0;
}

struct Options {
    std::size_t beam = 40000;
    std::size_t perVelocity = 0;
    float grain = 1.0f;
    int bins = 1;
    int escape = 0;
    int lookahead = 0;
    int limit = 900;
    std::string demoPath;
    std::string prefixText;
    std::size_t keep = SIZE_MAX;
    // Improving: the frames of the prefix to search on from, and the look-aheads to rank with.
    std::vector<int> keeps;
    std::vector<int> lookaheads;
};

// "330,350,380" as numbers.
std::vector<int> numbersOf(const std::string& text) {
    std::vector<int> numbers;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        numbers.push_back(std::atoi(item.c_str()));
    }
    return numbers;
}

// A prefix file holds a schedule as this tool prints it, or a demo: then its held arrows.
std::string prefixFrom(const std::string& text) {
    if (text.rfind(kDemoMagic, 0) != 0) {
        return text;
    }
    std::istringstream in(text);
    Demo demo;
    DemoError error;
    if (!readDemo(in, demo, error)) {
        return "";
    }
    std::vector<std::uint8_t> schedule;
    for (const DemoRun& run : demo.runs()) {
        const HeldKeys& h = run.frame.held;
        const std::uint8_t bits =
            (h.left ? 1 : 0) | (h.right ? 2 : 0) | (h.up ? 4 : 0) | (h.down ? 8 : 0);
        schedule.insert(schedule.end(), run.count, bits);
    }
    return scheduleText(schedule);
}

// Returns false, having said why, on an option it does not know or a file it cannot read.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--beam") {
            o.beam = std::strtoul(value, nullptr, 10);
        } else if (option == "--per-velocity") {
            o.perVelocity = std::strtoul(value, nullptr, 10);
        } else if (option == "--grain") {
            o.grain = std::strtof(value, nullptr);
        } else if (option == "--escape") {
            o.escape = std::atoi(value);
        } else if (option == "--lookahead") {
            o.lookahead = std::max(0, std::atoi(value));
        } else if (option == "--bins") {
            o.bins = std::max(1, std::atoi(value));
        } else if (option == "--limit") {
            o.limit = std::atoi(value);
        } else if (option == "--prefix") {
            std::ifstream in(value);
            std::ostringstream text;
            text << in.rdbuf();
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", value);
                return false;
            }
            o.prefixText = prefixFrom(text.str());
        } else if (option == "--improve") {
            o.keeps = numbersOf(value);
        } else if (option == "--lookaheads") {
            o.lookaheads = numbersOf(value);
        } else if (option == "--keep") {
            o.keep = std::strtoul(value, nullptr, 10);
        } else if (option == "--demo") {
            o.demoPath = value;
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return false;
        }
    }
    if (o.perVelocity == 0) {
        o.perVelocity = std::max<std::size_t>(1, o.beam / 40);
    }
    return true;
}

// Puts the run back at the start and plays these frames; false when they touch a spike or win.
bool playFromStart(const std::vector<std::uint8_t>& frames) {
    reset();
    for (const std::uint8_t k : frames) {
        if (simulateFrame([] {}, keysOf(k)) || wygrana != 0) {
            return false;
        }
    }
    return true;
}

// Whether a route, played from the start by the game's own simulation, first wins in its last
// frame, never having touched a spike.
bool winsInItsLastFrame(const std::vector<std::uint8_t>& route) {
    if (route.empty()) {
        return false;
    }
    const std::vector<std::uint8_t> before(route.begin(), route.end() - 1);
    return playFromStart(before) && !simulateFrame([] {}, keysOf(route.back())) && wygrana != 0;
}

// The time to go by which the beam ranks a state: the map's at its world position, or, looking
// ahead, at where its velocity carries it in that many frames, plus those frames. The look-ahead
// ranks velocity as well as position: of two states at one point, the one that heads down the
// map's slope comes first, and one that heads into a spike falls behind.
float scoreOf(const std::vector<float>& time, int lookahead) {
    const float wx = x - xt;
    const float wy = y - yt;
    auto at = [&](float px, float py) {
        const int cxw = std::clamp(static_cast<int>(std::lround(px)), kMinX, kMaxX);
        const int cyw = std::clamp(static_cast<int>(std::lround(py)), kMinY, kMaxY);
        return time[cell(cxw, cyw)];
    };
    const float here = at(wx, wy);
    if (lookahead == 0 || here >= kUnreachable) {
        return here;
    }
    const float ahead =
        at(wx + vx * static_cast<float>(lookahead), wy + vy * static_cast<float>(lookahead));
    // Heading into a spike: ranked as if stopped here for the look-ahead.
    return static_cast<float>(lookahead) + std::min(ahead, here + static_cast<float>(lookahead));
}

struct Won {
    int parent = -1;
    std::uint8_t keys = 0;
};

// One frame of the search: every state of the last layer run through each way of holding the
// arrows; the survivors that can still win in time go to `next`, ranked. Returns the first
// state that won, if one did.
Won expandLayer(const std::vector<State>& last, int frame, const Options& o,
                const std::vector<float>& time, std::vector<State>& next) {
    next.clear();
    for (int p = 0; p < static_cast<int>(last.size()); ++p) {
        for (const std::uint8_t k : kArrowChoices) {
            load(last[p]);
            if (simulateFrame([] {}, keysOf(k))) {
                continue;  // touched a spike
            }
            if (wygrana != 0) {
                return {p, k};
            }
            if (frame + framesStillNeeded() > o.limit) {
                continue;
            }
            const float score = scoreOf(time, o.lookahead);
            if (score >= kUnreachable) {
                continue;
            }
            next.push_back({x, y, vx, vy, xt, yt, score, p, k});
        }
    }
    return {};
}

// The next beam from the ranked states: one per world position and velocity, at most a share
// per velocity cell, and none that no simple plan keeps clear (when asked).
std::vector<State> selectBeam(std::vector<State>& next, const Options& o,
                              const std::vector<char>& lenient) {
    std::sort(next.begin(), next.end(),
              [](const State& a, const State& b) { return a.score < b.score; });
    const int binsPerAxis = 12 * o.bins + 1;
    std::vector<std::uint32_t> inCell(static_cast<std::size_t>(binsPerAxis) * binsPerAxis);
    std::unordered_set<std::uint64_t> seen;
    std::vector<State> kept;
    kept.reserve(o.beam);
    for (const State& s : next) {
        const auto key =
            (static_cast<std::uint64_t>(std::lround((s.x - s.xt) / o.grain) & 0xFFFF) << 32) |
            (static_cast<std::uint64_t>(std::lround((s.y - s.yt) / o.grain) & 0xFFFF) << 16) |
            (static_cast<std::uint64_t>(std::lround(s.vx * 10) + 64) << 8) |
            static_cast<std::uint64_t>(std::lround(s.vy * 10) + 64);
        const long vc = (std::lround(s.vx * o.bins) + 6L * o.bins) * binsPerAxis +
                        (std::lround(s.vy * o.bins) + 6L * o.bins);
        if (inCell[vc] >= o.perVelocity || !seen.insert(key).second) {
            continue;
        }
        if (o.escape > 0 && !canEscape(s.x - s.xt, s.y - s.yt, s.vx, s.vy, lenient, o.escape)) {
            continue;
        }
        ++inCell[vc];
        kept.push_back(s);
        if (kept.size() == o.beam) {
            break;
        }
    }
    return kept;
}

// Prints the route and writes its demo when asked; returns the exit status.
int writeResult(const std::vector<std::uint8_t>& schedule, const Options& o, double seconds) {
    std::fprintf(stderr, "the route: %zu frames (%.0f s in all)\n", schedule.size(), seconds);
    std::printf("%s\n", scheduleText(schedule).c_str());
    if (!o.demoPath.empty()) {
        std::ofstream out(o.demoPath, std::ios::binary);
        if (!writeDemo(out, demoOf(schedule)) || !out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", o.demoPath.c_str());
            return 1;
        }
    }
    return 0;
}

// The map of the time to go, its lenient twin for the escape test, and the search's clock.
struct Maps {
    std::vector<float> time;
    std::vector<char> lenient;
    std::chrono::steady_clock::time_point started;
};

double secondsSince(const Maps& maps) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - maps.started).count();
}

// A beam search from the end of `prefix` to the first win within the frame limit: the whole route,
// the prefix included, or nothing.
std::vector<std::uint8_t> search(const std::vector<std::uint8_t>& prefix, const Options& o,
                                 const Maps& maps) {
    if (!playFromStart(prefix)) {
        std::fprintf(stderr, "the prefix touches a spike or wins\n");
        return {};
    }
    std::vector<std::vector<State>> layers;
    layers.push_back({{x, y, vx, vy, xt, yt, 0, -1, 0}});
    std::vector<State> next;
    for (int frame = static_cast<int>(prefix.size()) + 1; frame <= o.limit; ++frame) {
        const Won won = expandLayer(layers.back(), frame, o, maps.time, next);
        if (won.parent >= 0) {
            std::vector<std::uint8_t> route = scheduleTo(layers, won.parent, won.keys);
            route.insert(route.begin(), prefix.begin(), prefix.end());
            std::fprintf(stderr, "won in %zu frames (searched %.0f s)\n", route.size(),
                         secondsSince(maps));
            return route;
        }
        if (next.empty()) {
            std::fprintf(stderr, "no state left at frame %d\n", frame);
            return {};
        }
        std::vector<State> kept = selectBeam(next, o, maps.lenient);
        if (frame % 50 == 0) {
            std::fprintf(stderr, "frame %d: %zu states, best %.1f frames to go\n", frame,
                         kept.size(), kept.front().score);
        }
        layers.push_back(std::move(kept));
    }
    std::fprintf(stderr, "no winning run within %d frames\n", o.limit);
    return {};
}

// A local search: searches the rest of the best route anew from each frame of `--improve`, with
// each look-ahead, allowed one frame less than the best; keeps a route only when it is shorter
// and the game's own simulation, replaying it from the start, wins in its last frame.
std::vector<std::uint8_t> improve(std::vector<std::uint8_t> best, Options o, const Maps& maps) {
    if (!winsInItsLastFrame(best)) {
        std::fprintf(stderr, "the route to improve does not win in its last frame\n");
        return {};
    }
    const std::vector<int> lookaheads =
        o.lookaheads.empty() ? std::vector<int>{o.lookahead} : o.lookaheads;
    for (const int keep : o.keeps) {
        for (const int lookahead : lookaheads) {
            if (keep < 0 || keep >= static_cast<int>(best.size())) {
                continue;
            }
            o.lookahead = lookahead;
            o.limit = static_cast<int>(best.size()) - 1;
            std::fprintf(stderr, "from frame %d, look-ahead %d, within %d frames\n", keep,
                         lookahead, o.limit);
            const std::vector<std::uint8_t> prefix(best.begin(), best.begin() + keep);
            const std::vector<std::uint8_t> route = search(prefix, o, maps);
            if (!route.empty() && route.size() < best.size() && winsInItsLastFrame(route)) {
                std::fprintf(stderr, "kept: %zu frames\n", route.size());
                best = route;
            }
        }
    }
    return best;
}

}  // namespace

// The tool, as main runs it.
int run(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        return 2;
    }
    Maps maps;
    maps.started = std::chrono::steady_clock::now();
    startState();
    maps.time = timeToGoal(freeWater(kHitDistance));
    maps.lenient = freeWater(kHitDistance - 1);
    std::vector<std::uint8_t> prefix = scheduleOf(o.prefixText);
    if (!o.keeps.empty()) {
        const std::vector<std::uint8_t> best = improve(prefix, o, maps);
        return best.empty() ? 1 : writeResult(best, o, secondsSince(maps));
    }
    prefix.resize(std::min(prefix.size(), o.keep));
    const std::vector<std::uint8_t> route = search(prefix, o, maps);
    return route.empty() ? 1 : writeResult(route, o, secondsSince(maps));
}

}  // namespace driftle::route

int main(int argc, char** argv) {
    return driftle::route::run(argc, argv);
}
