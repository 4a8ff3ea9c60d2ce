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
// Output: the route as runs of held keys, "<keys>*<frames>", as find_route writes them.
//
// usage: fastest_route [OPTION VALUE]...
//   --beam N          states kept per frame (default 40000)
//   --per-velocity N  states kept per velocity cell (default beam / 40)
//   --bins N          velocity cells per pixel a frame, on each axis (default 1)
//   --grain PIXELS    one state per world position rounded to this, and velocity (default 1)
//   --escape FRAMES   drop the states that no simple plan keeps clear that long (default 0: off)
//   --limit FRAMES    drop the states that cannot win by this frame (default 900)
//   --prefix FILE     play the first frames of a route written by this tool, and search on from
//                     where they end: a route is improved piece by piece (docs/fastest-run.md)
//   --keep FRAMES     how many frames of the prefix to play (default all)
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
    // Plans per axis: 0 brakes, 1 pushes up the axis, 2 pushes down it; braking on both first.
    for (int plan = 0; plan < 9; ++plan) {
        const int planX = plan % 3;
        const int planY = plan / 3;
        float px = wx;
        float py = wy;
        float ux = vx0;
        float uy = vy0;
        bool safe = true;
        for (int f = 0; f < horizon && safe; ++f) {
            for (auto [u, p] : {std::pair<float*, int>{&ux, planX}, {&uy, planY}}) {
                if (p == 0) {
                    *u = std::fabs(*u) <= 0.1f ? 0.0f : *u - std::copysign(0.1f, *u);
                } else {
                    *u = std::clamp(*u + (p == 1 ? 0.1f : -0.1f), -kTopSpeed, kTopSpeed);
                }
            }
            if (planX == 0 && planY == 0 && ux == 0 && uy == 0) {
                break;  // stopped in free water
            }
            px += ux;
            py += uy;
            const int cxw = std::clamp(static_cast<int>(std::lround(px)), kMinX, kMaxX);
            const int cyw = std::clamp(static_cast<int>(std::lround(py)), kMinY, kMaxY);
            safe = clear[cell(cxw, cyw)] != 0;
        }
        if (safe) {
            return true;
        }
    }
    return false;
}

struct State {
    float x, y, vx, vy, xt, yt;
    float score;
    int parent;         // index in the previous layer
    std::uint8_t keys;  // bits: left, right, up, down
};

void load(const State& s) {
    x = s.x;
    y = s.y;
    vx = s.vx;
    vy = s.vy;
    xt = s.xt;
    yt = s.yt;
    czas = 1;
    wygrana = 0;
}

}  // namespace

// The search, as main runs it.
int search(int argc, char** argv) {
    std::size_t beam = 40000;
    std::size_t perVelocity = 0;
    float grain = 1.0f;
    int bins = 1;
    int escape = 0;
    int limit = 900;
    std::string demoPath;
    std::string prefixText;
    std::size_t keep = SIZE_MAX;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--beam") {
            beam = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (option == "--per-velocity") {
            perVelocity = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (option == "--grain") {
            grain = std::strtof(argv[i + 1], nullptr);
        } else if (option == "--escape") {
            escape = std::atoi(argv[i + 1]);
        } else if (option == "--bins") {
            bins = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--limit") {
            limit = std::atoi(argv[i + 1]);
        } else if (option == "--prefix") {
            std::ifstream in(argv[i + 1]);
            std::ostringstream text;
            text << in.rdbuf();
            prefixText = text.str();
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", argv[i + 1]);
                return 2;
            }
        } else if (option == "--keep") {
            keep = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (option == "--demo") {
            demoPath = argv[i + 1];
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (perVelocity == 0) {
        perVelocity = std::max<std::size_t>(1, beam / 40);
    }
    const auto started = std::chrono::steady_clock::now();
    startState();
    const std::vector<float> time = timeToGoal(freeWater(kHitDistance));
    const std::vector<char> lenient = freeWater(kHitDistance - 1);

    auto noEvents = [] {};
    // A given start of the route, played before the search begins.
    std::vector<std::uint8_t> prefix = scheduleOf(prefixText);
    prefix.resize(std::min(prefix.size(), keep));
    for (const std::uint8_t k : prefix) {
        if (simulateFrame(noEvents, keysOf(k)) || wygrana != 0) {
            std::fprintf(stderr, "the prefix touches a spike or wins\n");
            return 2;
        }
    }
    std::vector<std::vector<State>> layers;
    layers.push_back({{x, y, vx, vy, xt, yt, 0, -1, 0}});
    std::vector<State> next;
    std::unordered_set<std::uint64_t> seen;
    const int binsPerAxis = 12 * bins + 1;
    std::vector<std::uint32_t> inCell(static_cast<std::size_t>(binsPerAxis) * binsPerAxis);
    for (int frame = static_cast<int>(prefix.size()) + 1; frame <= limit; ++frame) {
        const std::vector<State>& last = layers.back();
        next.clear();
        for (int p = 0; p < static_cast<int>(last.size()); ++p) {
            for (const std::uint8_t k : kArrowChoices) {
                load(last[p]);
                if (simulateFrame(noEvents, keysOf(k))) {
                    continue;  // touched a spike
                }
                if (wygrana != 0) {
                    std::vector<std::uint8_t> schedule = scheduleTo(layers, p, k);
                    schedule.insert(schedule.begin(), prefix.begin(), prefix.end());
                    const double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                            .count();
                    std::fprintf(stderr, "won in %zu frames (searched %.0f s)\n", schedule.size(),
                                 seconds);
                    std::printf("%s\n", scheduleText(schedule).c_str());
                    if (!demoPath.empty()) {
                        std::ofstream out(demoPath, std::ios::binary);
                        if (!writeDemo(out, demoOf(schedule)) || !out.flush()) {
                            std::fprintf(stderr, "cannot write %s\n", demoPath.c_str());
                            return 1;
                        }
                    }
                    return 0;
                }
                if (frame + framesStillNeeded() > limit) {
                    continue;
                }
                const int wx = std::clamp(static_cast<int>(std::lround(x - xt)), kMinX, kMaxX);
                const int wy = std::clamp(static_cast<int>(std::lround(y - yt)), kMinY, kMaxY);
                const float score = time[cell(wx, wy)];
                if (score >= kUnreachable) {
                    continue;
                }
                next.push_back({x, y, vx, vy, xt, yt, score, p, k});
            }
        }
        if (next.empty()) {
            std::fprintf(stderr, "no state left at frame %d\n", frame);
            return 1;
        }
        std::sort(next.begin(), next.end(),
                  [](const State& a, const State& b) { return a.score < b.score; });
        std::vector<State> kept;
        kept.reserve(beam);
        seen.clear();
        std::fill(inCell.begin(), inCell.end(), 0);
        for (const State& s : next) {
            const auto key =
                (static_cast<std::uint64_t>(std::lround((s.x - s.xt) / grain) & 0xFFFF) << 32) |
                (static_cast<std::uint64_t>(std::lround((s.y - s.yt) / grain) & 0xFFFF) << 16) |
                (static_cast<std::uint64_t>(std::lround(s.vx * 10) + 64) << 8) |
                static_cast<std::uint64_t>(std::lround(s.vy * 10) + 64);
            const long vc = (std::lround(s.vx * bins) + 6L * bins) * binsPerAxis +
                            (std::lround(s.vy * bins) + 6L * bins);
            if (inCell[vc] >= perVelocity || !seen.insert(key).second) {
                continue;
            }
            if (escape > 0 && !canEscape(s.x - s.xt, s.y - s.yt, s.vx, s.vy, lenient, escape)) {
                continue;
            }
            ++inCell[vc];
            kept.push_back(s);
            if (kept.size() == beam) {
                break;
            }
        }
        if (frame % 50 == 0) {
            std::fprintf(stderr, "frame %d: %zu states, best %.1f frames to go\n", frame,
                         kept.size(), kept.front().score);
        }
        layers.push_back(std::move(kept));
    }
    std::fprintf(stderr, "no winning run within %d frames\n", limit);
    return 1;
}

}  // namespace driftle::route

int main(int argc, char** argv) {
    return driftle::route::search(argc, argv);
}
