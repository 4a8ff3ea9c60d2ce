// Finds a flight from the start to the goal with the game's own physics, and prints it as a
// schedule of held keys for the tests.
//
// The level's tightest pass leaves the bubble's centre a window of about three pixels, so the
// flight is searched for rather than steered: a beam search runs the real simulation one frame at
// a time from the start, trying every combination of held arrows, and keeps the states closest to
// the goal by a distance map of the free water (the points further than the touch distance from
// every spike). A state that touches a spike is dropped.
//
// Output: runs of held keys, "<keys>*<frames>" separated by spaces, where keys are letters of
// L, R, U, D, or "-" for none.
//
// usage: find_route [BEAM_WIDTH [TOP_SPEED]]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "route.h"
#include "simulation.h"

using namespace driftle;
using namespace driftle::route;

namespace {

// Distance in pixels from each free world point to the goal corner, through free points only.
std::vector<float> distanceToGoal() {
    const std::vector<char> open = freeWater(kHitDistance);
    std::vector<float> dist(open.size(), 1e30f);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    // The goal corner: right edge, above the hidden line.
    for (int wy = kMinY; wy <= 220; ++wy) {
        for (int wx = 1242; wx <= kMaxX; ++wx) {
            if (open[cell(wx, wy)]) {
                dist[cell(wx, wy)] = 0;
                queue.push({0, cell(wx, wy)});
            }
        }
    }
    while (!queue.empty()) {
        const float d = queue.top().first;
        const int at = queue.top().second;
        queue.pop();
        if (d > dist[at]) {
            continue;
        }
        forEachNeighbour(at, [&](int to, bool diagonal) {
            const float step = diagonal ? 1.41421356f : 1.0f;
            if (open[to] && d + step < dist[to]) {
                dist[to] = d + step;
                queue.push({dist[to], to});
            }
        });
    }
    return dist;
}

struct State {
    float x, y, vx, vy, xt, yt;
    int czas;
    int parent;         // index in the previous layer
    std::uint8_t keys;  // bits: left, right, up, down
    float score;
};

}  // namespace

int main(int argc, char** argv) {
    const std::size_t beam = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2000;
    const float topSpeed = argc > 2 ? std::strtof(argv[2], nullptr) : 2.0f;
    startState();
    const std::vector<float> dist = distanceToGoal();

    std::vector<std::vector<State>> layers;
    layers.push_back({{x, y, vx, vy, xt, yt, czas, -1, 0, 0}});
    auto noEvents = [] {};
    for (int frame = 0; frame < 12000; ++frame) {
        const std::vector<State>& last = layers.back();
        std::vector<State> next;
        next.reserve(last.size() * 9);
        for (int p = 0; p < static_cast<int>(last.size()); ++p) {
            for (std::uint8_t k : kArrowChoices) {
                const State& s = last[p];
                x = s.x;
                y = s.y;
                vx = s.vx;
                vy = s.vy;
                xt = s.xt;
                yt = s.yt;
                czas = s.czas;
                wygrana = 0;
                simulateFrame(noEvents, keysOf(k));
                if (czas != s.czas + 1) {
                    continue;  // touched a spike
                }
                if (wygrana != 0) {
                    const std::vector<std::uint8_t> schedule = scheduleTo(layers, p, k);
                    std::fprintf(stderr, "won in %zu frames\n", schedule.size());
                    std::printf("%s\n", scheduleText(schedule).c_str());
                    return 0;
                }
                const int wx = std::clamp(static_cast<int>(std::lround(x - xt)), kMinX, kMaxX);
                const int wy = std::clamp(static_cast<int>(std::lround(y - yt)), kMinY, kMaxY);
                // A slow bubble can always brake before a spike: the beam keeps to a top speed.
                if (std::fabs(vx) > topSpeed || std::fabs(vy) > topSpeed) {
                    continue;
                }
                const float score = dist[cell(wx, wy)];
                next.push_back({x, y, vx, vy, xt, yt, czas, p, k, score});
            }
        }
        if (next.empty()) {
            std::fprintf(stderr, "every state touched a spike at frame %d\n", frame);
            return 1;
        }
        std::sort(next.begin(), next.end(),
                  [](const State& a, const State& b) { return a.score < b.score; });
        // One state per pixel and velocity keeps the beam varied.
        std::vector<State> kept;
        std::unordered_set<std::uint64_t> seen;
        for (const State& s : next) {
            const auto key = (static_cast<std::uint64_t>(std::lround(s.x - s.xt) & 0xFFF) << 40) |
                             (static_cast<std::uint64_t>(std::lround(s.y - s.yt) & 0xFFF) << 28) |
                             (static_cast<std::uint64_t>(std::lround(s.vx * 10) + 100) << 14) |
                             static_cast<std::uint64_t>(std::lround(s.vy * 10) + 100);
            if (seen.insert(key).second) {
                kept.push_back(s);
                if (kept.size() == beam) {
                    break;
                }
            }
        }
        if (frame % 200 == 0) {
            std::fprintf(stderr, "frame %d: best %.0f px to go\n", frame, kept.front().score);
        }
        layers.push_back(std::move(kept));
    }
    std::fprintf(stderr, "no winning flight found\n");
    return 1;
}
