// What the route searches (fastest_route, and widest_lane's flight) share: the world points the
// bubble's centre can reach and the free water among them, held arrows as four bits, the walk back
// from the state that wins, and a route written as a schedule or as a demo played on a keyboard.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lane.h"
#include "sim/demo_file.h"
#include "sim/input.h"
#include "sim/spikes.h"
#include "sim/state.h"

namespace driftle::route {

// The world points the bubble's centre can reach, laid out as the widest lane's search lays them.
using lane::cell;
using lane::kCols;
using lane::kMaxX;
using lane::kMaxY;
using lane::kMinX;
using lane::kMinY;
using lane::kRows;

// The world points further than `reach` from every spike (of the spike table as wall() built it).
inline std::vector<char> freeWater(float reach) {
    std::vector<char> open(static_cast<std::size_t>(kCols) * kRows);
    for (int wy = kMinY; wy <= kMaxY; ++wy) {
        for (int wx = kMinX; wx <= kMaxX; ++wx) {
            bool clear = true;
            for (int i = 1; i <= kSpikeCount && clear; ++i) {
                const float dx = static_cast<float>(wx - cx[i]);
                const float dy = static_cast<float>(wy - cy[i]);
                clear = dx * dx + dy * dy > reach * reach;
            }
            open[cell(wx, wy)] = clear;
        }
    }
    return open;
}

// Calls visit(to, diagonal) for each world point next to the point `at` (a cell() index).
template <typename Visit>
void forEachNeighbour(int at, Visit visit) {
    const int x0 = at % kCols;
    const int y0 = at / kCols;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x1 = x0 + dx;
            const int y1 = y0 + dy;
            if ((dx == 0 && dy == 0) || x1 < 0 || y1 < 0 || x1 >= kCols || y1 >= kRows) {
                continue;
            }
            visit(y1 * kCols + x1, dx != 0 && dy != 0);
        }
    }
}

// Held arrows as bits: 1 left, 2 right, 4 up, 8 down.
// The searches try nine ways of holding them each frame: none, or one or two on different axes.
inline constexpr std::uint8_t kArrowChoices[] = {0, 1, 2, 4, 8, 1 | 4, 1 | 8, 2 | 4, 2 | 8};

inline HeldKeys keysOf(std::uint8_t bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

// The letters of a schedule's run ("LU", or "-" for none).
inline std::string letters(std::uint8_t bits) {
    std::string s;
    s += (bits & 1) ? "L" : "";
    s += (bits & 2) ? "R" : "";
    s += (bits & 4) ? "U" : "";
    s += (bits & 8) ? "D" : "";
    return s.empty() ? "-" : s;
}

// Whether one of nine simple plans (each axis brakes, or pushes one way or the other; braking on
// both first) keeps a state where `allowed(wx, wy)` says it may be for `horizon` frames, or brings
// it to a stop there first: roughly, the world position moves by the velocity, which each held
// arrow changes by a tenth up to `topSpeed`. A state none of them saves is too fast for what lies
// ahead.
template <typename Allowed>
bool somePlanKeeps(float wx, float wy, float vx0, float vy0, float topSpeed, int horizon,
                   Allowed&& allowed) {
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
                    *u = std::clamp(*u + (p == 1 ? 0.1f : -0.1f), -topSpeed, topSpeed);
                }
            }
            if (planX == 0 && planY == 0 && ux == 0 && uy == 0) {
                break;  // stopped where it may be
            }
            px += ux;
            py += uy;
            safe = allowed(px, py);
        }
        if (safe) {
            return true;
        }
    }
    return false;
}

// The held arrows of every frame of a beam search's route: from the first layer to the state
// `at` of the last one (each state knows its parent in the layer before and the arrows that led
// to it), and then `keys`, the arrows of the frame that won.
template <typename State>
std::vector<std::uint8_t> scheduleTo(const std::vector<std::vector<State>>& layers, int at,
                                     std::uint8_t keys) {
    std::vector<std::uint8_t> schedule{keys};
    for (int layer = static_cast<int>(layers.size()) - 1; layer > 0;
         at = layers[layer][at].parent, --layer) {
        schedule.push_back(layers[layer][at].keys);
    }
    std::reverse(schedule.begin(), schedule.end());
    return schedule;
}

// A schedule as the searches print it (scheduleOf reads it back).
inline std::string scheduleText(const std::vector<std::uint8_t>& schedule) {
    std::string line;
    for (std::size_t i = 0; i < schedule.size();) {
        std::size_t j = i;
        while (j < schedule.size() && schedule[j] == schedule[i]) {
            ++j;
        }
        line += letters(schedule[i]) + "*" + std::to_string(j - i) + " ";
        i = j;
    }
    return line;
}

// A schedule as the searches print it: "<keys>*<frames>" separated by spaces, one held-arrows
// value a frame.
inline std::vector<std::uint8_t> scheduleOf(const std::string& text) {
    std::vector<std::uint8_t> schedule;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string run = text.substr(at, end - at);
        at = end + 1;
        const std::size_t star = run.find('*');
        if (run.empty() || star == std::string::npos) {
            continue;
        }
        std::uint8_t bits = 0;
        const char names[] = "LRUD";
        for (int b = 0; b < 4; ++b) {
            bits |= run.find(names[b]) < star ? (1 << b) : 0;
        }
        schedule.insert(schedule.end(), std::stoul(run.substr(star + 1)), bits);
    }
    return schedule;
}

// A schedule as a demo played on a keyboard: the arrows held in each frame, and a press of each
// arrow in the frame where it goes down.
inline Demo demoOf(const std::vector<std::uint8_t>& schedule) {
    Demo demo;
    std::uint8_t held = 0;
    const std::int8_t codes[] = {71, 72, 73, 74};  // Left, Right, Up, Down
    for (const std::uint8_t keys : schedule) {
        DemoFrame frame;
        frame.held = keysOf(keys);
        for (int b = 0; b < 4; ++b) {
            if ((keys & (1 << b)) != 0 && (held & (1 << b)) == 0) {
                frame.events.push_back({InputEvent::KeyPress, codes[b]});
            }
        }
        held = keys;
        demo.append(frame);
    }
    return demo;
}

}  // namespace driftle::route
