// Finds the widest lane through the level: of all the ways the bubble's centre can take from the
// start to the goal corner, the one whose narrowest point leaves the most room to the kill zones
// (every spike's, the unseen line's included), within the window bounds of each axis. Prints that
// room, and guide marks along the lane as the painter's table (tools/art/level.cpp); with --demo
// it also flies the lane through the game's own simulation, arrows only, keeping at least --margin
// pixels from every kill zone in every frame (but in a squeeze where no lane keeps it, --tight),
// writes the flight as a demo played on a keyboard, and prints the guide marks along the flight.
//
// The widest lane's room is found exactly on the world's whole pixels: a search that always
// extends the best bottleneck found so far (the widest path). Many lanes share that narrowest
// point; the one drawn is the shortest of them when each step costs more the less room it has,
// so that it keeps to the middle of the water between the squeezes too.
//
// The flight is a beam search, one frame at a time, like the fastest route's: every state is run
// through one frame with each of the nine ways of holding the arrows, a state that comes within
// the margin of a kill zone or leaves the lane's corridor is dropped, and the states nearest the
// goal along the corridor are kept, a share for each velocity, and only those that can still
// brake to a stop inside the corridor.
//
// usage: widest_lane [OPTION VALUE]...
//   --demo FILE        fly the lane and write the flight there
//   --margin PIXELS    the least room the flight keeps (default 12)
//   --tight PIXELS     the least room it keeps in a squeeze where no lane keeps the margin
//                      (default 3.75)
//   --corridor PIXELS  how far from the lane the flight may stray (default 24)
//   --top-speed PX     the flight's largest speed on each axis (default 6)
//   --beam N           states kept per frame (default 3000)
//   --limit FRAMES     give up after this many frames (default 4000)
//   --lane FILE        write the lane's points there, one "x y room" a line
//   --way FILE         write the flight's world positions there, one "x y" a frame
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "lane.h"
#include "route.h"
#include "sim/demo_file.h"
#include "sim/tick.h"

namespace driftle::lane {
namespace {

// Calls visit(to, step) for each of the eight neighbours of a cell, with the step's length.
template <typename Visit>
void neighbours(int at, Visit visit) {
    const int x0 = cellX(at);
    const int y0 = cellY(at);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x1 = x0 + dx;
            const int y1 = y0 + dy;
            if ((dx == 0 && dy == 0) || x1 < kMinX || y1 < kMinY || x1 > kMaxX || y1 > kMaxY) {
                continue;
            }
            visit(cell(x1, y1), dx != 0 && dy != 0 ? 1.41421356 : 1.0);
        }
    }
}

// The widest path's bottleneck: the most room a lane from the start to the goal can keep at its
// narrowest point.
float widestRoom(const std::vector<float>& room) {
    std::vector<float> best(room.size(), -1e9f);
    std::priority_queue<std::pair<float, int>> open;
    const int start = cell(kStartWorldX, kStartWorldY);
    best[start] = room[start];
    open.push({best[start], start});
    while (!open.empty()) {
        // Plain names, not a structured binding: the lambda below captures them.
        const float width = open.top().first;
        const int at = open.top().second;
        open.pop();
        if (width < best[at]) {
            continue;
        }
        if (inGoal(cellX(at), cellY(at))) {
            return width;
        }
        neighbours(at, [&](int to, double) {
            const float w = std::min(width, room[to]);
            if (w > best[to]) {
                best[to] = w;
                open.push({w, to});
            }
        });
    }
    return -1e9f;
}

// The room of the widest way through a squeeze, on a finer grid: within `half` pixels of the
// point (cx0, cy0), from where the lane enters that box to where it leaves it, in steps of 1/8
// pixel. The whole pixels miss the squeeze's best point by up to half a pixel.
float refinedRoom(const std::vector<int>& path, int cx0, int cy0, int half) {
    const int scale = 8;
    const int n = 2 * half * scale + 1;
    const auto pointOf = [&](int c, float& wx, float& wy) {
        const int column = c % n;
        const int row = c / n;
        wx = static_cast<float>(cx0 - half) + static_cast<float>(column) / scale;
        wy = static_cast<float>(cy0 - half) + static_cast<float>(row) / scale;
    };
    const auto inBox = [&](int at) {
        return std::abs(cellX(at) - cx0) < half && std::abs(cellY(at) - cy0) < half;
    };
    const auto fine = [&](int at) {
        return (cellY(at) - cy0 + half) * scale * n + (cellX(at) - cx0 + half) * scale;
    };
    int entry = -1;
    int exit = -1;
    for (const int at : path) {
        if (inBox(at)) {
            exit = at;
            entry = entry < 0 ? at : entry;
        }
    }
    std::vector<float> room(static_cast<std::size_t>(n) * n);
    for (int c = 0; c < n * n; ++c) {
        float wx = 0;
        float wy = 0;
        pointOf(c, wx, wy);
        room[c] = roomAt(wx, wy);
    }
    std::vector<float> best(room.size(), -1e9f);
    std::priority_queue<std::pair<float, int>> open;
    best[fine(entry)] = room[fine(entry)];
    open.push({best[fine(entry)], fine(entry)});
    while (!open.empty()) {
        const auto [width, at] = open.top();
        open.pop();
        if (at == fine(exit)) {
            return width;
        }
        if (width < best[at]) {
            continue;
        }
        for (int d = 0; d < 4; ++d) {
            const int u = at % n + (d == 0) - (d == 1);
            const int v = at / n + (d == 2) - (d == 3);
            if (u < 0 || v < 0 || u >= n || v >= n) {
                continue;
            }
            const float w = std::min(width, room[v * n + u]);
            if (w > best[v * n + u]) {
                best[v * n + u] = w;
                open.push({w, v * n + u});
            }
        }
    }
    return -1e9f;
}

// The least costly path through the points with at least `floor` of room, from the start to the
// goal, each step costing its length times (kFull / room)^2 below kFull of room.
std::vector<int> findLane(const std::vector<float>& room, float floor) {
    const double kFull = 30;
    const double kEnough = 12;
    const double kBelow = 1000;
    std::vector<double> cost(room.size(), 1e300);
    std::vector<int> from(room.size(), -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int start = cell(kStartWorldX, kStartWorldY);
    cost[start] = 0;
    open.push({0, start});
    int end = -1;
    while (!open.empty()) {
        const double c = open.top().first;
        const int at = open.top().second;
        open.pop();
        if (c > cost[at]) {
            continue;
        }
        if (inGoal(cellX(at), cellY(at))) {
            end = at;
            break;
        }
        neighbours(at, [&](int to, double step) {
            if (room[to] < floor) {
                return;
            }
            const double r = std::min<double>(room[to], kFull);
            const double below = std::max(0.0, kEnough - room[to]);
            const double next = c + step * ((kFull / r) * (kFull / r) + kBelow * below);
            if (next < cost[to]) {
                cost[to] = next;
                from[to] = at;
                open.push({next, to});
            }
        });
    }
    std::vector<int> path;
    for (int at = end; at >= 0; at = from[at]) {
        path.push_back(at);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// --- The guide marks ---

// A chevron of the painter reaches this far from its point (two chevrons, 8 by 12 pixels, one
// behind the other, drawn 3 pixels wide).
constexpr float kChevronReach = 12.5f;

// The goal field's lower edge: the goal counts above it once the view has scrolled to the top.
constexpr float kGoalField = kScrollBottom - kGoalYt;

// Guide marks stand this far apart along the way.
constexpr float kGuideSpacing = 90;

struct Guide {
    int x, y, dx, dy;
};

// Guide marks along a way through the level (world points one after the other), every `spacing`
// pixels of it, each pointing the way it goes there, where a whole chevron keeps at least
// `margin` from every kill zone.
std::vector<Guide> guides(const std::vector<std::pair<float, float>>& way, float spacing,
                          float margin) {
    std::vector<Guide> out;
    float along = spacing / 2;
    const int n = static_cast<int>(way.size());
    const float look = 20;  // the way is taken between the points this far behind and ahead
    for (int k = 1; k < n; ++k) {
        along += std::hypot(way[k].first - way[k - 1].first, way[k].second - way[k - 1].second);
        const float px = std::round(way[k].first);
        const float py = std::round(way[k].second);
        // None on the goal field, which shows itself.
        const bool onGoal = px > kGoalWorldX - 2 * kChevronReach && py < kGoalField;
        if (along < spacing || onGoal || roomAt(px, py) < margin + kChevronReach) {
            continue;
        }
        int a = k;
        int b = k;
        while (a > 0 && std::hypot(way[a].first - px, way[a].second - py) < look) {
            --a;
        }
        while (b < n - 1 && std::hypot(way[b].first - px, way[b].second - py) < look) {
            ++b;
        }
        const float dx = way[b].first - way[a].first;
        const float dy = way[b].second - way[a].second;
        const float len = std::hypot(dx, dy);
        out.push_back({static_cast<int>(px), static_cast<int>(py),
                       static_cast<int>(std::lround(100 * dx / len)),
                       static_cast<int>(std::lround(100 * dy / len))});
        along = 0;
    }
    return out;
}

void printGuides(const std::vector<Guide>& marks) {
    std::printf("guides (x, y, and the way, scaled by 100):\n");
    int column = 0;
    for (const Guide& g : marks) {
        std::printf("%s{%d, %d, %d, %d},", column == 0 ? "    " : " ", g.x, g.y, g.dx, g.dy);
        if (++column == 4) {
            std::printf("\n");
            column = 0;
        }
    }
    std::printf("\n");
}

// --- The flight ---

struct State {
    float x, y, vx, vy, xt, yt;
    float score;
    int parent;
    std::uint8_t keys;
};

void load(const State& s) {
    placeRun({s.x, s.y, s.vx, s.vy, s.xt, s.yt});
    czas = 1;
    wygrana = 0;
}

// The least room the flight must keep at each world point: the margin, except in the lane's
// squeezes (within `reach` of the lane's points with less room than the margin), where no lane
// keeps it and the flight keeps `tight` instead.
std::vector<float> leastRoomMap(const std::vector<int>& path, const std::vector<float>& room,
                                float margin, float tight, int reach) {
    std::vector<float> need(room.size(), margin);
    for (const int at : path) {
        if (room[at] >= margin) {
            continue;
        }
        const int x0 = cellX(at);
        const int y0 = cellY(at);
        for (int wy = std::max(kMinY, y0 - reach); wy <= std::min(kMaxY, y0 + reach); ++wy) {
            for (int wx = std::max(kMinX, x0 - reach); wx <= std::min(kMaxX, x0 + reach); ++wx) {
                need[cell(wx, wy)] = tight;
            }
        }
    }
    return need;
}

// The lane's corridor: the points within `width` of the lane that keep the least room with half a
// pixel to spare (the map is read at whole pixels), or just the least room in a squeeze.
std::vector<char> corridor(const std::vector<int>& path, const std::vector<float>& room,
                           const std::vector<float>& need, float margin, int width) {
    std::vector<char> in(room.size(), 0);
    for (const int at : path) {
        const int x0 = cellX(at);
        const int y0 = cellY(at);
        for (int wy = std::max(kMinY, y0 - width); wy <= std::min(kMaxY, y0 + width); ++wy) {
            for (int wx = std::max(kMinX, x0 - width); wx <= std::min(kMaxX, x0 + width); ++wx) {
                const int c = cell(wx, wy);
                const float spare = need[c] < margin ? 0.0f : 0.5f;
                if ((wx - x0) * (wx - x0) + (wy - y0) * (wy - y0) <= width * width &&
                    room[c] >= need[c] + spare) {
                    in[c] = 1;
                }
            }
        }
    }
    return in;
}

// The distance to the goal through the corridor, from each of its points (Dijkstra over the eight
// neighbours); the goal corner's points in the corridor are the sources.
std::vector<float> distanceToGoal(const std::vector<char>& in) {
    std::vector<float> dist(in.size(), 1e30f);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (int wy = kMinY; wy <= kGoalWorldY; ++wy) {
        for (int wx = kGoalWorldX; wx <= kMaxX; ++wx) {
            if (in[cell(wx, wy)]) {
                dist[cell(wx, wy)] = 0;
                open.push({0.0f, cell(wx, wy)});
            }
        }
    }
    while (!open.empty()) {
        const float d = open.top().first;
        const int at = open.top().second;
        open.pop();
        if (d > dist[at]) {
            continue;
        }
        neighbours(at, [&](int to, double step) {
            if (!in[to]) {
                return;
            }
            const float next = d + static_cast<float>(step);
            if (next < dist[to]) {
                dist[to] = next;
                open.push({next, to});
            }
        });
    }
    return dist;
}

int worldCell(float wx, float wy) {
    return cell(std::clamp(static_cast<int>(std::lround(wx)), kMinX, kMaxX),
                std::clamp(static_cast<int>(std::lround(wy)), kMinY, kMaxY));
}

// Whether one of nine simple plans (each axis brakes, or pushes one way or the other) brings the
// state to a stop, or keeps it going for `horizon` frames, without leaving the corridor: the world
// position moves by the velocity, which each held arrow changes by a tenth.
bool canStop(float wx, float wy, float vx0, float vy0, const std::vector<char>& in, float topSpeed,
             int horizon) {
    return route::somePlanKeeps(wx, wy, vx0, vy0, topSpeed, horizon,
                                [&](float px, float py) { return in[worldCell(px, py)] != 0; });
}

struct FlightOptions {
    float margin = 12;
    float tight = 3.75f;
    int corridor = 24;
    float topSpeed = 6;
    std::size_t beam = 3000;
    int limit = 4000;
};

// Flies the lane; returns the held arrows of every frame to the win, or nothing.
std::vector<std::uint8_t> fly(const std::vector<int>& path, const std::vector<float>& room,
                              const FlightOptions& o) {
    const std::vector<float> need = leastRoomMap(path, room, o.margin, o.tight, 40);
    const std::vector<char> in = corridor(path, room, need, o.margin, o.corridor);
    const std::vector<float> dist = distanceToGoal(in);
    const auto noEvents = [] {};
    reset();
    std::vector<std::vector<State>> layers;
    layers.push_back({{x, y, vx, vy, xt, yt, 0, -1, 0}});
    std::vector<State> next;
    std::unordered_set<std::uint64_t> seen;
    const int speeds = 2 * 13 + 1;
    const std::size_t perVelocity = std::max<std::size_t>(4, o.beam / 60);
    std::vector<std::uint32_t> inCell(static_cast<std::size_t>(speeds) * speeds);
    for (int frame = 1; frame <= o.limit; ++frame) {
        const std::vector<State>& last = layers.back();
        next.clear();
        for (int p = 0; p < static_cast<int>(last.size()); ++p) {
            for (const std::uint8_t k : route::kArrowChoices) {
                load(last[p]);
                if (simulateFrame(noEvents, route::keysOf(k)) ||
                    roomNow() < need[worldCell(x - xt, y - yt)]) {
                    continue;
                }
                if (wygrana != 0) {
                    return route::scheduleTo(layers, p, k);
                }
                if (std::fabs(vx) > o.topSpeed || std::fabs(vy) > o.topSpeed) {
                    continue;
                }
                const int at = worldCell(x - xt, y - yt);
                if (dist[at] >= 1e30f) {
                    continue;
                }
                next.push_back({x, y, vx, vy, xt, yt, dist[at], p, k});
            }
        }
        if (next.empty()) {
            std::fprintf(stderr, "no state left at frame %d\n", frame);
            return {};
        }
        std::sort(next.begin(), next.end(),
                  [](const State& a, const State& b) { return a.score < b.score; });
        std::vector<State> kept;
        seen.clear();
        std::fill(inCell.begin(), inCell.end(), 0);
        for (const State& s : next) {
            const auto key =
                (static_cast<std::uint64_t>(std::lround((s.x - s.xt) * 2) & 0xFFFF) << 32) |
                (static_cast<std::uint64_t>(std::lround((s.y - s.yt) * 2) & 0xFFFF) << 16) |
                (static_cast<std::uint64_t>(std::lround(s.vx * 10) + 64) << 8) |
                static_cast<std::uint64_t>(std::lround(s.vy * 10) + 64);
            const long vc = (std::lround(s.vx * 2) + 13L) * speeds + (std::lround(s.vy * 2) + 13L);
            if (inCell[vc] >= perVelocity || !seen.insert(key).second ||
                !canStop(s.x - s.xt, s.y - s.yt, s.vx, s.vy, in, o.topSpeed, 60)) {
                continue;
            }
            ++inCell[vc];
            kept.push_back(s);
            if (kept.size() == o.beam) {
                break;
            }
        }
        if (kept.empty()) {
            std::fprintf(stderr, "no state can stop in the corridor at frame %d\n", frame);
            return {};
        }
        if (frame % 100 == 0) {
            std::fprintf(stderr, "frame %d: %zu states, best %.0f px to go\n", frame, kept.size(),
                         kept.front().score);
        }
        layers.push_back(std::move(kept));
    }
    std::fprintf(stderr, "no win within %d frames\n", o.limit);
    return {};
}

// The least room of a schedule played from the start, whether it wins without a restart, and the
// way its bubble goes until the win.
float leastRoom(const std::vector<std::uint8_t>& schedule, bool& won,
                std::vector<std::pair<float, float>>& way) {
    reset();
    float least = 1e9f;
    won = false;
    for (const std::uint8_t k : schedule) {
        if (simulateFrame([] {}, route::keysOf(k))) {
            return -1;
        }
        if (wygrana != 0) {
            won = true;
            break;
        }
        least = std::min(least, roomNow());
        way.emplace_back(x - xt, y - yt);
    }
    return least;
}

}  // namespace

// The tool, as main runs it.
// Where the tool writes what it finds, beside its standard output.
struct Outputs {
    std::string demo, lane, way;
};

// Reads the options; false (said on standard error) when one is unknown or lacks its value.
bool parseOptions(int argc, char** argv, FlightOptions& o, Outputs& to) {
    if (argc % 2 == 0) {
        std::fprintf(stderr, "every option needs a value\n");
        return false;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--demo") {
            to.demo = value;
        } else if (option == "--way") {
            to.way = value;
        } else if (option == "--lane") {
            to.lane = value;
        } else if (option == "--margin") {
            o.margin = std::strtof(value, nullptr);
        } else if (option == "--tight") {
            o.tight = std::strtof(value, nullptr);
        } else if (option == "--corridor") {
            o.corridor = std::atoi(value);
        } else if (option == "--top-speed") {
            o.topSpeed = std::strtof(value, nullptr);
        } else if (option == "--beam") {
            o.beam = std::strtoul(value, nullptr, 10);
        } else if (option == "--limit") {
            o.limit = std::atoi(value);
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return false;
        }
    }
    return true;
}

// The lane's room at its narrowest and its length, on standard output; its points, to a file
// when asked for.
void reportLane(const std::vector<int>& path, const std::vector<float>& room, float widest,
                const std::string& lanePath) {
    float length = 0;
    for (std::size_t k = 1; k < path.size(); ++k) {
        length += std::hypot(static_cast<float>(cellX(path[k]) - cellX(path[k - 1])),
                             static_cast<float>(cellY(path[k]) - cellY(path[k - 1])));
    }
    const auto narrowest =
        std::min_element(path.begin(), path.end(), [&](int a, int b) { return room[a] < room[b]; });
    std::printf(
        "widest lane: %.2f px of room at its narrowest on whole pixels (world %d,%d), "
        "%.2f px there between them; %.0f px long\n",
        widest, cellX(*narrowest), cellY(*narrowest),
        refinedRoom(path, cellX(*narrowest), cellY(*narrowest), 40), length);
    if (!lanePath.empty()) {
        std::ofstream out(lanePath);
        for (const int at : path) {
            out << cellX(at) << ' ' << cellY(at) << ' ' << room[at] << '\n';
        }
    }
}

// Flies the lane, and writes the flight as a demo, its way and the guides along it.
int flyAndWrite(const std::vector<int>& path, const std::vector<float>& room,
                const FlightOptions& o, const Outputs& to,
                std::chrono::steady_clock::time_point started) {
    const std::vector<std::uint8_t> schedule = fly(path, room, o);
    if (schedule.empty()) {
        return 1;
    }
    bool won = false;
    std::vector<std::pair<float, float>> way;
    const float least = leastRoom(schedule, won, way);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("flight: %s in %zu frames, least room %.2f px (searched %.0f s)\n",
                won ? "won" : "not won", schedule.size(), least, seconds);
    std::printf("%s\n", route::scheduleText(schedule).c_str());
    if (!to.way.empty()) {
        std::ofstream points(to.way);
        for (const auto& point : way) {
            points << point.first << ' ' << point.second << '\n';
        }
    }
    // The guides mark the way the flight takes, so that a player who follows them flies it.
    printGuides(guides(way, kGuideSpacing, o.margin + 1));
    std::ofstream out(to.demo, std::ios::binary);
    if (!won || !writeDemo(out, route::demoOf(schedule)) || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", to.demo.c_str());
        return 1;
    }
    return 0;
}

// The tool, as main runs it.
int run(int argc, char** argv) {
    FlightOptions o;
    Outputs to;
    if (!parseOptions(argc, argv, o, to)) {
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    startState();  // once: it also fills the spike slots, whose count bounds every pass
    const std::vector<float> room = roomMap();
    const float widest = widestRoom(room);
    const std::vector<int> path = findLane(room, widest);
    if (path.empty()) {
        std::fprintf(stderr, "no lane reaches the goal\n");
        return 1;
    }
    reportLane(path, room, widest, to.lane);
    if (to.demo.empty()) {
        std::vector<std::pair<float, float>> way;
        way.reserve(path.size());
        for (const int at : path) {
            way.emplace_back(static_cast<float>(cellX(at)), static_cast<float>(cellY(at)));
        }
        printGuides(guides(way, kGuideSpacing, o.margin + 1));
        return 0;
    }
    return flyAndWrite(path, room, o, to, started);
}

}  // namespace driftle::lane

int main(int argc, char** argv) {
    return driftle::lane::run(argc, argv);
}
