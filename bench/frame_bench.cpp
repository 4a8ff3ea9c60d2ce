// How long a frame of the game takes: the simulation alone, and a whole drawn frame beside the
// same scene drawn by plain SFML (the floor) and beside the time trial's frame.
#include <benchmark/benchmark.h>
#include <SFML/OpenGL.hpp>

#include <cmath>
#include <sstream>

#include "hour_demo.h"
#include "sim/replay.h"
#include "support/floor_scene.h"
#include "support/frame_driver.h"
#include "trial/race.h"
#include "window/ghost.h"
#include "window/level_map.h"
#include "window/marks.h"
#include "window/panel.h"

namespace driftle {
namespace {

const auto noEvents = [] {};

// Typical play: the recorded winning flight, over and over.
void SimulateFrameTypical(benchmark::State& state) {
    startState();
    DemoError error;
    const std::vector<DemoFrame> flight =
        testing::framesOf(testing::shippedDemo("winning-flight", error));
    std::size_t f = 0;
    for (auto _ : state) {
        simulateFrame(noEvents, flight[f].held);
        if (++f == flight.size()) {
            reset();
            f = 0;
        }
    }
    benchmark::DoNotOptimize(x);
}
BENCHMARK(SimulateFrameTypical);

// The same frames recorded as `driftle-demo record` does at the frame's two seams: the held
// arrows noted, and the frame added to the demo (a new demo for every flight).
void RecordFrameTypical(benchmark::State& state) {
    startState();
    DemoError error;
    const std::vector<DemoFrame> flight =
        testing::framesOf(testing::shippedDemo("winning-flight", error));
    std::size_t f = 0;
    Demo demo;
    DemoFrame frame;
    for (auto _ : state) {
        frame.events.clear();
        simulateFrame(noEvents, flight[f].held);
        frame.held = flight[f].held;
        demo.append(frame);
        if (++f == flight.size()) {
            reset();
            f = 0;
            demo = Demo();
        }
    }
    benchmark::DoNotOptimize(x);
}
BENCHMARK(RecordFrameTypical);

// `driftle-demo check` on an hour of play (216,000 frames) from its text in memory: reading the
// demo, then running every frame through the simulation.
void CheckHourDemo(benchmark::State& state) {
    std::ostringstream text;
    writeDemo(text, bench::hourOfPlay());
    std::ostream silent(nullptr);
    for (auto _ : state) {
        startState();
        std::istringstream in(text.str());
        Demo demo;
        DemoError error;
        if (!readDemo(in, demo, error)) {
            state.SkipWithError("the hour of play cannot be read");
            break;
        }
        const CheckResult result = simulateDemo(demo, silent);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CheckHourDemo)->Unit(benchmark::kMillisecond);

// The worst case: every spike inside the box around the bubble, so every one is measured for a
// touch (none is close enough to restart the run).
void SimulateFrameEverySpikeNear(benchmark::State& state) {
    startState();
    x = 300;
    y = 300;
    xt = -300;
    yt = -1000;
    for (int i = 1; i <= kSpikeCount; ++i) {
        const float angle = static_cast<float>(i) * 0.7f;
        const float radius = 100.0f + 5.0f * static_cast<float>(i);
        cx[i] = 600 + static_cast<int>(radius * std::cos(angle));
        cy[i] = 1300 + static_cast<int>(radius * std::sin(angle));
    }
    for (auto _ : state) {
        simulateFrame(noEvents, HeldKeys{});
    }
    if (x != 300) {
        state.SkipWithError("a spike restarted the run");
    }
    wall();
}
BENCHMARK(SimulateFrameEverySpikeNear);

// The arithmetic floor: the 100 box tests and nothing else.
void BoxTestsAlone(benchmark::State& state) {
    startState();
    for (auto _ : state) {
        int near = 0;
        for (int i = kSpikeCount; i > 0; --i) {
            const float dx = x - cx[i] - xt;
            const float dy = y - cy[i] - yt;
            near += (std::fabs(dx) <= kNearBox && std::fabs(dy) <= kNearBox) ? 1 : 0;
        }
        benchmark::DoNotOptimize(near);
    }
}
BENCHMARK(BoxTestsAlone);

// A whole frame of the game at rest at the start, drawn off-screen and finished by the GPU (here
// Mesa's software rasteriser).
void DrawFrameGame(benchmark::State& state) {
    testing::FrameDriver game;
    game.frames(130);  // past the idle threshold: the marker is drawn, as in the floor scene
    for (auto _ : state) {
        game.frame();
        glFinish();
    }
}
BENCHMARK(DrawFrameGame)->Unit(benchmark::kMillisecond);

// Flies a flight's frames again and again through `frame(input)`, up to just before its win, then
// a retry (R): every frame is one of a run. Warmed up past the first two seconds of the flight,
// then timed, each frame finished by the GPU (here Mesa's software rasteriser).
template <typename Frame>
void timeFlight(benchmark::State& state, const std::vector<DemoFrame>& flight, Frame&& frame) {
    DemoFrame restart;
    restart.events.push_back(InputEvent::press(Key::R));
    std::size_t f = 0;
    const auto next = [&] {
        const bool retry = f + 1 >= flight.size();
        frame(retry ? restart : flight[f]);
        f = retry ? 0 : f + 1;
    };
    for (int i = 0; i < 130; ++i) {
        next();
    }
    for (auto _ : state) {
        next();
        glFinish();
    }
}

// The game's frame in flight: the winning flight flown again and again (R at its end), as the
// time trial's frame below flies it. The picture's cost depends on where the flight is, so this,
// not the frame at rest, is what the trial's frame is measured against.
void DrawFrameFlight(benchmark::State& state) {
    testing::FrameDriver game;
    DemoError error;
    const std::vector<DemoFrame> flight =
        testing::framesOf(testing::shippedDemo("winning-flight", error));
    timeFlight(state, flight, [&](const DemoFrame& input) { game.frame(input); });
}
BENCHMARK(DrawFrameFlight)->Unit(benchmark::kMillisecond);

// The same frame as the time trial plays it in a run: the winning flight flown again and again
// (R at its end), each frame noted by the trial's judge against a best of the flight's own time and
// splits; the ghost of the flight under the bubble, the death marks over the picture, and the panel
// beside it with its lines (the run's time and splits change as it flies) and the level's map.
void DrawFrameTrial(benchmark::State& state) {
    testing::FrameDriver game(sf::FloatRect(0, 0, kWindowWidth + kPanelWidth, kWindowHeight));
    DemoError error;
    const Demo flightDemo = testing::shippedDemo("winning-flight", error);
    const std::vector<DemoFrame> flight = testing::framesOf(flightDemo);
    Race race;
    race.ghost = traceGhost(flightDemo);
    race.ghostName = "winning-flight";
    race.data.best.time = race.ghost.result.won;
    race.data.origin = runToday();
    race.bestSplits = splitsOf(flightDemo);
    race.comparedTo = race.bestSplits;
    race.deaths.revealed[96] = true;
    GhostLook ghostLook;
    setupGhost(ghostLook);
    Panel panel;
    setupPanel(panel, game.scene().font);
    Marks marks;
    setupMarks(marks);
    LevelMap map;
    setupMap(map);
    SessionLog log;
    log.fairStart = true;
    std::ostream silent(nullptr);
    timeFlight(state, flight, [&](const DemoFrame& input) {
        const bool won = game.trialFrame(
            log, input,
            [&](sf::RenderTarget& target) {
                drawGhost(target, ghostLook, race.ghost, runAge(log), game.record());
            },
            [&](sf::RenderTarget& target) {
                drawRevealed(target, marks, race.deaths, game.record());
                drawBurst(target, marks, race.deaths);
                drawPanel(target, panel, panelLines(race, log));
                drawMap(target, map, race.deaths, race.splits, game.record(),
                        ghostAt(race.ghost, runAge(log)));
            });
        noteTrialFrame(race, log, game.record(), won, silent);
    });
}
BENCHMARK(DrawFrameTrial)->Unit(benchmark::kMillisecond);

// The same scene drawn by plain SFML.
void DrawFrameFloor(benchmark::State& state) {
    const floor_scene::Scene scene;
    sf::RenderTexture target;
    target.create(600, 650);
    for (auto _ : state) {
        scene.draw(target);
        target.display();
        glFinish();
    }
}
BENCHMARK(DrawFrameFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace driftle

BENCHMARK_MAIN();
