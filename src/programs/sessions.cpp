#include "programs/sessions.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/platform.h"
#include "programs/demo_files.h"
#include "programs/player_data.h"
#include "programs/race.h"
#include "sim/replay.h"
#include "sim/trial.h"
#include "window/events.h"
#include "window/frame.h"
#include "window/ghost.h"
#include "window/startup.h"
#include "window/trial_panel.h"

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

// Opens the game's window as the game does; without its frame-rate cap when `unlimited`.
void openGameWindow(sf::RenderWindow& okno, bool unlimited) {
    openWindow(okno);
    if (unlimited) {
        okno.setVerticalSyncEnabled(false);
        okno.setFramerateLimit(0);
    }
}

// The game's start-up with its window (uncapped when `unlimited`), the key list written to `out`.
int startSession(Scene& scene, sf::RenderWindow& okno, std::ostream& out, bool unlimited) {
    startGame(
        scene, [&] { openGameWindow(okno, unlimited); }, out);
    return okno.isOpen() ? kDone : fail("the game window could not be opened");
}

// Empties the live event queue; returns whether Escape or the close button was among it. Live
// input plays no other part in a replay.
bool liveCloseRequested(sf::Window& okno) {
    bool asked = false;
    sf::Event live;
    InputEvent event;
    while (okno.pollEvent(live)) {
        asked = asked || (inputOf(live, event) && event.endsGame());
    }
    return asked;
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

// Runs the demo's frames in the window, each through the game's own frame with the recorded
// input in place of the live one, and presents them. `shown(number)` is called for every frame
// (numbered from 1) once it is drawn, before it is presented. Returns false when Escape or the
// close button ended the replay early.
template <typename Shown>
bool replayFrames(const Demo& demo, sf::RenderWindow& okno, Scene& scene, std::ostream& out,
                  Shown&& shown) {
    std::uint32_t number = 0;
    FrameRecord record;
    for (const DemoRun& run : demo.runs()) {
        for (std::uint32_t n = 0; n < run.count; ++n) {
            bool stop = false;
            runFrame(
                okno, scene, record,
                [&] {
                    stop = liveCloseRequested(okno);
                    handleRecorded(run.frame, out);
                },
                [&] { return run.frame.held; });
            shown(++number);
            okno.display();
            if (stop) {
                return false;
            }
        }
    }
    return true;
}

// Runs `body(demo, scene, okno)` for a command that shows the demo NAME in the game's window,
// once the demo is read and the game has started with its key list written to `keyList`.
template <typename Body>
int withDemoWindow(const std::string& name, std::ostream& keyList, bool unlimited, Body&& body) {
    Demo demo;
    if (loadDemoForWindow(name, demo) != kDone) {
        return kFailed;
    }
    Scene scene;
    sf::RenderWindow okno;
    if (startSession(scene, okno, keyList, unlimited) != kDone) {
        return kFailed;
    }
    return body(demo, scene, okno);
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

}  // namespace

namespace {

// Why a live session's log took no more frames.
std::string fullReason(Demo::Append added) {
    return std::string(added == Demo::Append::LineTooLong
                           ? "a frame with more events than a demo line holds"
                           : "the recording is full (24 hours of frames, or 2^24 events)") +
           "; the recording ends before it";
}

// A live session: the game's own loop as driftle runs it, with every frame's input noted in
// `log` at the frame's two seams. `ended(record)` is told of each frame once its tick has run and
// it is noted; `draw(record)` draws its picture. It ends on Escape, the close button, a request
// to end from outside, or a log that takes no more frames.
template <typename Ended, typename Draw>
void playLive(sf::RenderWindow& okno, SessionLog& log, Ended&& ended, Draw&& draw) {
    FrameRecord record;
    while (okno.isOpen() && platform::endRequest() == 0) {
        sf::Event zdarzenie;
        beginFrame(log);
        tick(
            record,
            [&] {
                drainEvents(okno, zdarzenie, std::cout,
                            [&](const InputEvent& seen) { noteEvent(log, seen); });
            },
            [&] {
                const HeldKeys keys = readHeldKeys();
                noteHeldKeys(log, keys);
                return keys;
            });
        const bool won = endFrame(log, record);
        if (log.full != Demo::Append::Ok) {
            // The log keeps every frame before this one, and the session ends with it.
            fail(fullReason(log.full));
            okno.close();
        }
        ended(record, won);
        draw(record);
        okno.display();
    }
    okno.close();
}

// Ends the program as a request from outside would have, once the session is kept.
int endSession(int status) {
    if (const int request = platform::endRequest()) {
        platform::endAsRequested(request);
    }
    return status;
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
    sf::RenderWindow okno;
    if (startSession(scene, okno, std::cout, false) != kDone) {
        return kFailed;
    }
    SessionLog log;
    playLive(
        okno, log, [](const FrameRecord&, bool) {},
        [&](const FrameRecord& record) { drawFrame(okno, scene, record); });

    std::ostringstream text;
    writeDemo(text, log.demo);
    std::string why;
    if (!platform::writeAtomically(path.string(), text.str(), why)) {
        return fail(name + ": " + why);
    }
    return endSession(kDone);
}

namespace {

// The demo at the game's pace; its last frame stays until Escape or the close button.
int showPlayback(const Demo& demo, Scene& scene, sf::RenderWindow& okno) {
    sf::Texture last;
    const bool whole = replayFrames(demo, okno, scene, std::cout, [&](std::uint32_t number) {
        if (number == demo.frames() && last.create(kWindowWidth, kWindowHeight)) {
            last.update(okno);
        }
    });
    if (whole && demo.frames() > 0) {
        const sf::Sprite picture(last);
        while (okno.isOpen()) {
            if (liveCloseRequested(okno)) {
                okno.close();
                break;
            }
            okno.clear();
            okno.draw(picture);
            okno.display();
        }
    }
    return kDone;
}

// The demo drawn as fast as the machine allows, silent, with the time of every frame.
int timeFrames(const Demo& demo, Scene& scene, sf::RenderWindow& okno) {
    using Clock = std::chrono::steady_clock;
    std::ostream silent(nullptr);
    std::vector<double> times;
    times.reserve(demo.frames());
    const Clock::time_point start = Clock::now();
    Clock::time_point previous = start;
    replayFrames(demo, okno, scene, silent, [&](std::uint32_t) {
        const Clock::time_point now = Clock::now();
        times.push_back(std::chrono::duration<double>(now - previous).count());
        previous = now;
    });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    okno.close();
    printFrameTimes(times, seconds);
    return kDone;
}

}  // namespace

int playDemo(const std::string& file) {
    return withDemoWindow(file, std::cout, false, showPlayback);
}

int benchDemo(const std::string& file) {
    std::ostream silent(nullptr);
    return withDemoWindow(file, silent, true, timeFrames);
}

namespace {}  // namespace

int raceSession(const std::string& file) {
    if (needDisplay() != kDone) {
        return kFailed;
    }
    platform::noteEndRequests();  // Ctrl-C ends the trial as Escape does
    Scene scene;
    sf::RenderWindow okno;
    if (startSession(scene, okno, std::cout, false) != kDone) {
        return kFailed;
    }
    // Once the game has started: the best is checked, and the ghost traced, from a fresh game
    // beside it.
    Race race;
    race.data = openPlayerData(std::cerr);
    if (chooseGhost(race, file) != kDone) {
        return kFailed;
    }
    sf::CircleShape shape = ghostShape();
    TrialPanel panel;
    setupPanel(panel, scene.font);

    SessionLog log;
    playLive(
        okno, log,
        [&](const FrameRecord&, bool won) {
            if (won) {
                judgeWin(race, log, std::cout);
            }
        },
        [&](const FrameRecord& record) {
            drawFrame(okno, scene, record, [&](sf::RenderTarget& target) {
                drawGhost(target, shape, race.ghost, runAge(log), record);
            });
            drawPanel(okno, panel, panelLines(race, log));
        });

    std::string why;
    if (!keepSession(race.data, log.demo, why)) {
        fail(pathIn(race.data, kLastFile) + ": " + why);
    }
    printResults(std::cout, race, log);
    return endSession(kDone);
}

}  // namespace driftle
