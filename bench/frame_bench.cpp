// How long a frame of the game takes: the simulation alone, and a whole drawn frame beside the
// same scene drawn by plain SFML (the floor) and beside the time trial's frame.
#include <benchmark/benchmark.h>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <utility>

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

// A flight's frames again and again, up to just before its win, then a retry (R): every frame is
// one of a run.
class FlightLoop {
public:
    explicit FlightLoop(std::vector<DemoFrame> flight) : flight_(std::move(flight)) {
        restart_.events.push_back(InputEvent::press(Key::R));
    }
    const DemoFrame& next() {
        const bool retry = f_ + 1 >= flight_.size();
        const DemoFrame& input = retry ? restart_ : flight_[f_];
        f_ = retry ? 0 : f_ + 1;
        return input;
    }

private:
    std::vector<DemoFrame> flight_;
    DemoFrame restart_;
    std::size_t f_ = 0;
};

// Frames as long as the flight's first two seconds, before anything is timed.
constexpr int kWarmUpFrames = 130;

// Flies a flight's frames through `frame(input)`: warmed up, then timed, each frame finished by
// the GPU (here Mesa's software rasteriser).
template <typename Frame>
void timeFlight(benchmark::State& state, const std::vector<DemoFrame>& flight, Frame&& frame) {
    FlightLoop loop(flight);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame(loop.next());
    }
    for (auto _ : state) {
        frame(loop.next());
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

// The time trial's frame in a run: each frame noted by the trial's judge against a best of the
// winning flight's own time and splits; the ghost of the flight under the bubble, the death marks
// over the picture (one unseen spike revealed), and the panel beside it with its lines (the run's
// time and splits change as it flies) and the level's map.
class TrialFrames {
public:
    TrialFrames() {
        DemoError error;
        const Demo flightDemo = testing::shippedDemo("winning-flight", error);
        race_.ghost = traceGhost(flightDemo);
        race_.ghostName = "winning-flight";
        race_.data.best.time = race_.ghost.result.won;
        race_.data.origin = runToday();
        race_.bestSplits = splitsOf(flightDemo);
        race_.comparedTo = race_.bestSplits;
        race_.deaths.revealed[96] = true;
        setupGhost(ghostLook_);
        setupPanel(panel_, game_.scene().font);
        setupMarks(marks_);
        setupMap(map_);
        log_.fairStart = true;
    }

    void frame(const DemoFrame& input) {
        const bool won = game_.trialFrame(
            log_, input,
            [&](sf::RenderTarget& target) {
                drawGhost(target, ghostLook_, race_.ghost, runAge(log_), game_.record());
            },
            [&](sf::RenderTarget& target) {
                drawRevealed(target, marks_, race_.deaths, game_.record());
                drawBurst(target, marks_, race_.deaths);
                drawPanel(target, panel_, panelLines(race_, log_));
                drawMap(target, map_, race_.deaths, race_.splits, game_.record(),
                        ghostAt(race_.ghost, runAge(log_)));
            });
        noteTrialFrame(race_, log_, game_.record(), won, silent_);
    }

private:
    testing::FrameDriver game_{sf::FloatRect(0, 0, kWindowWidth + kPanelWidth, kWindowHeight)};
    Race race_;
    GhostLook ghostLook_;
    Panel panel_;
    Marks marks_;
    LevelMap map_;
    SessionLog log_;
    std::ostream silent_{nullptr};
};

// The trial's frame in flight, as DrawFrameFlight flies the game's.
void DrawFrameTrial(benchmark::State& state) {
    TrialFrames trial;
    DemoError error;
    const std::vector<DemoFrame> flight =
        testing::framesOf(testing::shippedDemo("winning-flight", error));
    timeFlight(state, flight, [&](const DemoFrame& input) { trial.frame(input); });
}
BENCHMARK(DrawFrameTrial)->Unit(benchmark::kMillisecond);

// The trial's frame against the game's, in turns frame by frame: the game's frame of the flight,
// then the trial's of the same frame, each on a game state of its own (the state is process-wide,
// so each is put back before its frame). On two shared cores the time of a frame drifts by a tenth
// from one second to the next; the two benchmarks above, timed apart, inherit that drift, and
// their ratio varies as much between runs. Timed in turns, both frames meet the same drift, and the
// ratio of their medians holds to about half a hundredth. Counters: each frame's median in ms, and
// the ratio.
void DrawFrameTrialAgainstGame(benchmark::State& state) {
    testing::FrameDriver game;
    TrialFrames trial;
    DemoError error;
    const std::vector<DemoFrame> flight =
        testing::framesOf(testing::shippedDemo("winning-flight", error));
    struct Side {
        FlightLoop loop;
        GameStateCopy state;
        std::vector<double> ms;
    };
    Side gameSide{FlightLoop(flight), copyGameState(), {}};
    Side trialSide{FlightLoop(flight), copyGameState(), {}};
    using Clock = std::chrono::steady_clock;
    const auto turn = [](Side& side, auto&& frame, bool timed) {
        restoreGameState(side.state);
        const DemoFrame& input = side.loop.next();
        const auto start = Clock::now();
        frame(input);
        glFinish();
        if (timed) {
            side.ms.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        side.state = copyGameState();
    };
    const auto gameFrame = [&](const DemoFrame& input) { game.frame(input); };
    const auto trialFrame = [&](const DemoFrame& input) { trial.frame(input); };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        turn(gameSide, gameFrame, false);
        turn(trialSide, trialFrame, false);
    }
    for (auto _ : state) {
        turn(gameSide, gameFrame, true);
        turn(trialSide, trialFrame, true);
    }
    const auto median = [](std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    const double gameMs = median(gameSide.ms), trialMs = median(trialSide.ms);
    state.counters["game_ms"] = gameMs;
    state.counters["trial_ms"] = trialMs;
    state.counters["ratio"] = trialMs / gameMs;
}
// 4000 frames of each, about half a minute: enough for the ratio to settle.
BENCHMARK(DrawFrameTrialAgainstGame)->Unit(benchmark::kMillisecond)->Iterations(4000);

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
