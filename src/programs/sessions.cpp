#include "programs/sessions.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/platform.h"
#include "sim/replay.h"
#include "trial/demo_files.h"
#include "trial/log.h"
#include "trial/player_data.h"
#include "trial/race.h"
#include "trial/replay_pace.h"
#include "trial/settings.h"
#include "window/draw.h"
#include "window/events.h"
#include "window/ghost.h"
#include "window/level_map.h"
#include "window/marks.h"
#include "window/pads.h"
#include "window/panel.h"
#include "window/screen.h"
#include "window/sound.h"
#include "window/startup.h"
#include "window/window_size.h"

namespace driftle {

namespace {

namespace fs = std::filesystem;

// Asks before the window library would end the process for want of a display.
int needDisplay() {
    std::string reason;
    return canOpenWindows(reason) ? kDone : fail(reason);
}

// Reads the demo NAME for a command that shows it in a window, which needs a display. (The scene's
// objects need one from their making on, so this comes before them.)
int loadDemoForWindow(const std::string& name, Demo& demo) {
    const int status = loadDemo(name, demo);
    return status == kDone ? needDisplay() : status;
}

// The game's start-up with the session's screen in place of the game's window (without its
// frame-rate cap when `unlimited`), the key list written to `out`.
int startSession(Scene& scene, Screen& screen, std::ostream& out, bool unlimited) {
    screen.unlimited = unlimited;
    startGame(
        scene, [&] { openScreen(screen); }, out);
    return screen.window.isOpen() ? kDone : fail("the game window could not be opened");
}

// Whether a new file can be made beside `path`, tried before a session starts rather than after.
int canWriteBeside(const fs::path& path, const std::string& name) {
    const std::string probe = platform::createTemporaryBeside(path.string());
    if (probe.empty()) {
        return fail(name + ": cannot write beside it: " + std::strerror(errno));
    }
    std::error_code ec;
    fs::remove(probe, ec);
    return kDone;
}

// Why a live session's log took no more frames.
std::string fullReason(Demo::Append added) {
    return std::string(added == Demo::Append::LineTooLong
                           ? "a frame with more events than a demo line holds"
                           : "the recording is full (24 hours of frames, or 2^24 events)") +
           "; the recording ends before it";
}

// A live session: the game's own loop as driftle runs it, on the session's screen, with the pads
// beside the keyboard and every frame's input noted in `log` at the frame's two seams. While the
// log waits (a trial's start, and after each restart) a frame with no arrow held and no command
// key runs no tick: its events are dropped and the state is drawn again as it stands.
// `ended(won, record)` is told of each frame once its tick has run and it is noted; `draw(record)`
// draws its picture on the canvas. It ends on Escape, the close button, a request to end from
// outside, or a log that takes no more frames.
// `takes(events)` may take a frame's input for itself (the trial's replay of a won run): the
// frame then runs no tick.
template <typename Ended, typename Draw, typename Takes>
void playLive(Screen& screen, SessionLog& log, Ended&& ended, Draw&& draw, Takes&& takes) {
    FrameRecord record;
    PadArrows pads;
    std::vector<InputEvent> events;
    while (screen.window.isOpen() && platform::endRequest() == 0) {
        sf::Event windowEvent;
        events.clear();
        gatherSession(screen, windowEvent, pads, events);
        if (takes(events)) {
            continue;
        }
        const bool ran = liveFrame(log, record, events, readSessionKeys(pads), [&](const auto& e) {
            if (handleInput(e, std::cout)) {
                screen.window.close();
            }
        });
        if (ran) {
            const bool won = endFrame(log, record);
            if (log.full != Demo::Append::Ok) {
                // The log keeps every frame before this one, and the session ends with it.
                fail(fullReason(log.full));
                screen.window.close();
            }
            ended(won, record);
        } else {
            for (const InputEvent& event : events) {
                if (event.endsGame()) {
                    screen.window.close();
                }
            }
        }
        draw(record);
        present(screen);
    }
    screen.window.close();
}

template <typename Ended, typename Draw>
void playLive(Screen& screen, SessionLog& log, Ended&& ended, Draw&& draw) {
    playLive(screen, log, ended, draw, [](const std::vector<InputEvent>&) { return false; });
}

// Keeps the settings as they now are; a failure is said, and the session plays on.
void keepSettingsOrSay(const Settings& settings) {
    std::string why;
    if (!keepSettings(settings, why)) {
        fail(std::string(kSettingsFile) + ": " + why);
    }
}

// Ends the program as a request from outside would have, once the session is kept.
int endSession(int status) {
    if (const int request = platform::endRequest()) {
        platform::endAsRequested(request);
    }
    return status;
}

// --- Replays ---

// A demo played frame by frame through the game's own tick, with its recorded input in place of
// the live one.
struct Playback {
    Playback(const Demo& d, std::ostream& o) : demo(d), out(o) {}

    const Demo& demo;
    std::ostream& out;
    std::size_t run = 0;
    std::uint32_t inRun = 0;
    std::uint32_t played = 0;
    HeldKeys held;  // the arrows of the frame played last
    FrameRecord record;
};

bool finished(const Playback& playback) {
    return playback.played == playback.demo.frames();
}

// Runs the next frame; false when there is none.
bool playFrame(Playback& playback) {
    if (finished(playback)) {
        return false;
    }
    const DemoRun& run = playback.demo.runs()[playback.run];
    tickRecorded(playback.record, run.frame, playback.out);
    playback.held = run.frame.held;
    ++playback.played;
    if (++playback.inRun == run.count) {
        ++playback.run;
        playback.inRun = 0;
    }
    return true;
}

// Runs `body(demo, scene, screen)` for a command that shows the demo NAME on the session's screen,
// once the demo is read and the game has started with its key list written to `keyList`.
template <typename Body>
int withDemoWindow(const std::string& name, std::ostream& keyList, bool unlimited, bool panel,
                   Body&& body) {
    Demo demo;
    if (loadDemoForWindow(name, demo) != kDone) {
        return kFailed;
    }
    Scene scene;
    Screen screen;
    screen.picture = {kWindowWidth + (panel ? kPanelWidth : 0), kWindowHeight};
    if (startSession(scene, screen, keyList, unlimited) != kDone) {
        return kFailed;
    }
    return body(demo, scene, screen);
}

// The live keys of a replay: the screen's (resizing, F11), Escape and the close button, which end
// it, and the replay controls. Returns false once the replay is to end.
bool replayControls(Screen& screen, ReplayPace& pace) {
    sf::Event live;
    while (screen.window.pollEvent(live)) {
        handleScreenEvent(screen, live);
        InputEvent event;
        if (!inputOf(live, event)) {
            continue;
        }
        if (event.endsGame()) {
            return false;
        }
        if (event.isPress(Key::Space)) {
            control(pace, ReplayControl::PauseOrResume);
        } else if (event.isPress(Key::Right)) {
            control(pace, ReplayControl::Step);
        } else if (event.isPress(Key::Up)) {
            control(pace, ReplayControl::Faster);
        } else if (event.isPress(Key::Down)) {
            control(pace, ReplayControl::Slower);
        }
    }
    return true;
}

// The replay's line: the frame, its time, the arrows it held, the speed, and whether it is paused
// or over.
std::string replayLine(const Playback& playback, const ReplayPace& pace) {
    std::string arrows;
    arrows += playback.held.left ? "\u2190" : "";
    arrows += playback.held.right ? "\u2192" : "";
    arrows += playback.held.up ? "\u2191" : "";
    arrows += playback.held.down ? "\u2193" : "";
    return "FRAME " + std::to_string(playback.played) + "/" +
           std::to_string(playback.demo.frames()) + "   " + secondsText(playback.played) + " s   " +
           (arrows.empty() ? "-" : arrows) + "   " + speedText(pace) +
           (finished(playback) ? "   END"
            : pace.paused      ? "   PAUSED"
                               : "");
}

// The demo at the game's pace, or slower or faster, paused and stepped as the controls ask, from
// the current state; its last frame stays until Escape or the close button.
void replayDemo(const Demo& demo, Scene& scene, Screen& screen, Panel& panel, std::ostream& out) {
    Playback playback(demo, out);
    ReplayPace pace;
    while (demo.frames() > 0 && replayControls(screen, pace)) {
        for (unsigned n = framesBeforePicture(pace); n > 0 && playFrame(playback); --n) {
        }
        sf::RenderTarget& target = canvas(screen);
        drawOnGamePicture(target, [&] { drawFrame(target, scene, playback.record); });
        drawPanel(target, panel, replayLine(playback, pace));
        present(screen);
    }
}

int showPlayback(const Demo& demo, Scene& scene, Screen& screen) {
    Panel panel;
    setupPanel(panel, scene.font);
    replayDemo(demo, scene, screen, panel, std::cout);
    screen.window.close();
    return kDone;
}

// Prints the bench's figures from the time of every frame.
void printFrameTimes(const std::vector<double>& times, double seconds) {
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double share) {
        if (sorted.empty()) {
            return 0.0;
        }
        const auto i = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
        return sorted[i] * 1000.0;
    };
    std::cout << "frames " << times.size() << '\n'
              << "seconds " << seconds << '\n'
              << "frames per second "
              << (seconds > 0 ? static_cast<double>(times.size()) / seconds : 0.0) << '\n'
              << "median frame " << at(0.5) << " ms\n"
              << "99th percentile frame " << at(0.99) << " ms" << std::endl;
}

// The demo drawn as fast as the machine allows, silent, with the time of every frame.
int timeFrames(const Demo& demo, Scene& scene, Screen& screen) {
    using Clock = std::chrono::steady_clock;
    std::ostream silent(nullptr);
    Playback playback(demo, silent);
    std::vector<double> times;
    times.reserve(demo.frames());
    const Clock::time_point start = Clock::now();
    Clock::time_point previous = start;
    ReplayPace pace;
    while (replayControls(screen, pace) && playFrame(playback)) {
        drawFrame(canvas(screen), scene, playback.record);
        present(screen);
        const Clock::time_point now = Clock::now();
        times.push_back(std::chrono::duration<double>(now - previous).count());
        previous = now;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    screen.window.close();
    printFrameTimes(times, seconds);
    return kDone;
}

}  // namespace

int recordSession(const std::string& name, bool force) {
    const fs::path path = callerFile(name);
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return fail(name + " is a folder; give a file name", kUsage);
    }
    if (fs::exists(fs::symlink_status(path, ec)) && !force) {
        return fail(name + " exists; give --force to replace it with the new recording", kUsage);
    }
    if (canWriteBeside(path, name) != kDone || needDisplay() != kDone) {
        return kFailed;
    }

    // From here on, Ctrl-C and the like end the session as Escape does, keeping what was played.
    platform::noteEndRequests();  // and the recording is kept
    Scene scene;
    Screen screen;
    if (startSession(scene, screen, std::cout, false) != kDone) {
        return kFailed;
    }
    SessionLog log;
    playLive(
        screen, log, [](bool, const FrameRecord&) {},
        [&](const FrameRecord& record) { drawFrame(canvas(screen), scene, record); });

    std::ostringstream text;
    writeDemo(text, log.demo);
    std::string why;
    if (!platform::writeAtomically(path.string(), text.str(), why)) {
        return fail(name + ": " + why);
    }
    return endSession(kDone);
}

int playDemo(const std::string& file) {
    return withDemoWindow(file, std::cout, false, true, showPlayback);
}

int benchDemo(const std::string& file) {
    std::ostream silent(nullptr);
    return withDemoWindow(file, silent, true, false, timeFrames);
}

int raceSession(const std::string& file) {
    // A named demo that cannot be read is said before any window opens.
    Demo named;
    if ((!file.empty() && loadDemo(file, named) != kDone) || needDisplay() != kDone) {
        return kFailed;
    }
    platform::noteEndRequests();  // Ctrl-C ends the trial as Escape does
    // The audio device is opened before the game starts, so that its time is not the first
    // frame's.
    Sounds sounds;
    openSounds(sounds, std::cerr);
    Scene scene;
    Screen screen;
    screen.picture = {kWindowWidth + kPanelWidth, kWindowHeight};  // the panel beside the picture
    if (startSession(scene, screen, std::cout, false) != kDone) {
        return kFailed;
    }
    // Once the game has started: the best is checked, and the ghost traced, from a fresh game
    // beside it.
    Race race;
    race.data = openPlayerData(std::cerr);
    if (chooseGhost(race, file) != kDone) {
        return kFailed;
    }
    GhostLook ghostLook;
    setupGhost(ghostLook);
    Panel panel;
    setupPanel(panel, scene.font);
    Marks marks;
    setupMarks(marks);
    LevelMap map;
    setupMap(map);

    Settings settings = readSettings(race.data.folder, std::cerr);
    setMuted(sounds, settings.muted);
    CueFollower cues;

    SessionLog log;
    log.fairStart = true;
    playLive(
        screen, log,
        [&](bool won, const FrameRecord& record) {
            const std::uint32_t bestBefore = race.data.best.time;
            const TrialNews news = noteTrialFrame(race, log, record, won, std::cout);
            Cue cue;
            if (frameCue(cues, log, won, race.data.best.time != bestBefore, cue)) {
                play(sounds, cue);
            } else if (news.gatePassed >= 0) {
                play(sounds, Cue::Gate);
            }
        },
        [&](const FrameRecord& record) {
            sf::RenderTarget& target = canvas(screen);
            drawOnGamePicture(target, [&] {
                drawFrame(target, scene, record, [&](sf::RenderTarget& under) {
                    drawGhost(under, ghostLook, race.ghost, runAge(log), record);
                });
                drawRevealed(target, marks, race.deaths, record);
                drawBurst(target, marks, race.deaths);
            });
            drawPanel(target, panel, panelLines(race, log));
            drawMap(target, map, race.deaths, race.splits, record,
                    ghostAt(race.ghost, runAge(log)));
        },
        [&](const std::vector<InputEvent>& events) {
            // M mutes and unmutes, whether a run is under way or the trial waits.
            if (mutePressed(events)) {
                settings.muted = !settings.muted;
                setMuted(sounds, settings.muted);
                keepSettingsOrSay(settings);
            }
            // A key on the finish card replays the run just won, from a fresh game beside the
            // live one; Escape then comes back to the card.
            for (const InputEvent& event : events) {
                if (asksReplay(log, event)) {
                    const GameStateCopy live = copyGameState();
                    startState();
                    Panel replayPanel;
                    setupPanel(replayPanel, scene.font);
                    std::ostream silent(nullptr);
                    replayDemo(wonRunDemo(log), scene, screen, replayPanel, silent);
                    restoreGameState(live);
                    return true;
                }
            }
            return false;
        });

    std::string why;
    if (!keepSession(race.data, log.demo, why)) {
        fail(pathIn(race.data, kLastFile) + ": " + why);
    }
    printResults(std::cout, race, log);
    return endSession(kDone);
}

}  // namespace driftle
