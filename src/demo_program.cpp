#include "demo_program.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "commands.h"
#include "demo.h"
#include "demo_file.h"
#include "frame.h"
#include "platform.h"
#include "startup.h"

namespace driftle {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "driftle-demo";
constexpr const char* kSynopsis =
    "usage: driftle-demo record [--force] FILE\n"
    "       driftle-demo play FILE\n"
    "       driftle-demo check FILE\n"
    "       driftle-demo bench FILE\n"
    "       driftle-demo race FILE\n"
    "       driftle-demo --help\n";
constexpr const char* kDetails =
    "\n"
    "  record  play the game, and write every frame's input to FILE when it ends\n"
    "          (an existing FILE is replaced only with --force); Ctrl-C, or the\n"
    "          terminal closing, ends the session and keeps it too\n"
    "  play    watch a demo at 60 frames a second; its last frame stays until\n"
    "          Escape or the close button, which also end it early\n"
    "  check   run a demo without a window; print its frames, the frames in which a spike\n"
    "          restarted the run, the first frame that ended won, and the final state\n"
    "  bench   replay a demo drawn as fast as the machine allows, and time its frames\n"
    "  race    play the game against the demo's bubble, drawn as a ghost that moves as\n"
    "          the demo moved and touches nothing; at the end, print the frames each\n"
    "          took to the goal\n"
    "\n"
    "A FILE that does not exist may name a demo shipped with the game, such as\n"
    "winning-flight (demos/ in the game's folder). The game's assets are read from pliki/\n"
    "in the working directory. The format is described in docs/demo-format.md.\n";

// Exit statuses: done, failed (a demo that cannot be read or written, no window), and a command
// line that asks for nothing to be done.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The launcher of an installed driftle-demo runs it in the game's data folder, where pliki/ is,
// and names here the folder it was called from, where the caller's files are.
constexpr const char* kCallerFolderVariable = "DRIFTLE_CALLER_DIR";
// The demos shipped with the game, beside pliki/.
constexpr const char* kShippedDemos = "demos";

// The one error path: one line on standard error, and the status to exit with.
int fail(const std::string& message, int status = kFailed) {
    std::cerr << kProgram << ": " << message << std::endl;
    return status;
}

// The synopsis, with the details for --help.
int usage(std::ostream& out, bool details) {
    out << kSynopsis << (details ? kDetails : "");
    return kUsage;
}

// A file named on the command line, where the caller means it.
fs::path callerFile(const std::string& name) {
    const char* folder = std::getenv(kCallerFolderVariable);
    fs::path path(name);
    if (folder != nullptr && *folder != '\0' && path.is_relative()) {
        return fs::path(folder) / path;
    }
    return path;
}

bool isPlainName(const std::string& name) {
    return !name.empty() && !fs::path(name).has_parent_path();
}

// The demo to read: the caller's file of that name, else, for a plain name, the shipped demo
// of that name (with or without its .demo).
fs::path demoToRead(const std::string& name) {
    fs::path file = callerFile(name);
    std::error_code ec;
    if (fs::exists(file, ec) || !isPlainName(name)) {
        return file;
    }
    for (const fs::path& shipped :
         {fs::path(kShippedDemos) / name, fs::path(kShippedDemos) / (name + ".demo")}) {
        if (fs::is_regular_file(shipped, ec)) {
            return shipped;
        }
    }
    return file;
}

// "winning-flight, fastest": the names a shipped demo can be called by.
std::string shippedDemoNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(kShippedDemos, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".demo") {
            names.push_back(it->path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

// Reads the demo NAME, or says where and why it cannot be read.
int loadDemo(const std::string& name, Demo& demo) {
    const fs::path path = demoToRead(name);
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return fail(name + ": is a folder, not a demo");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string message = name + ": cannot be opened: " + std::strerror(errno);
        const std::string shipped = shippedDemoNames();
        if (isPlainName(name) && !shipped.empty()) {
            message += " (the demos shipped with the game: " + shipped + ")";
        }
        return fail(message);
    }
    DemoError error;
    if (!readDemo(in, demo, error)) {
        return fail(name + ":" + std::to_string(error.line) + ": " + error.reason);
    }
    return kDone;
}

// Asks before the window library would end the process for want of a display.
int needDisplay() {
    std::string reason;
    return platform::canOpenWindows(reason) ? kDone : fail(reason);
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

int record(const std::string& name, bool force) {
    const fs::path path = callerFile(name);
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return fail(name + " is a folder; give a file name", kUsage);
    }
    if (fs::exists(fs::symlink_status(path, ec)) && !force) {
        return fail(name + " exists; give --force to replace it with the new recording", kUsage);
    }
    // The folder must take a new file before the session starts, not after it.
    const std::string probe = platform::createTemporaryBeside(path.string());
    if (probe.empty()) {
        return fail(name + ": cannot write beside it: " + std::strerror(errno));
    }
    fs::remove(probe, ec);
    if (needDisplay() != kDone) {
        return kFailed;
    }

    // From here on, Ctrl-C and the like end the session as Escape does, keeping what was played.
    platform::noteEndRequests();
    Scene scene;
    sf::RenderWindow okno;
    if (startSession(scene, okno, std::cout, false) != kDone) {
        return kFailed;
    }

    // The game's own loop, with each frame's input noted at the two seams.
    Demo demo;
    DemoFrame frame;
    while (okno.isOpen() && platform::endRequest() == 0) {
        sf::Event zdarzenie;
        frame.events.clear();
        runFrame(
            okno, scene,
            [&] {
                drainEvents(okno, zdarzenie, std::cout,
                            [&](const sf::Event& seen) { recordEvent(seen, frame); });
            },
            [&] {
                frame.held = readHeldKeys();
                return frame.held;
            });
        const Demo::Append added = demo.append(frame);
        if (added != Demo::Append::Ok) {
            // The demo keeps every frame before this one, and the session ends with it.
            fail(std::string(added == Demo::Append::LineTooLong
                                 ? "a frame with more events than a demo line holds"
                                 : "the recording is full (24 hours of frames, or 2^24 events)") +
                 "; the recording ends before it");
            okno.close();
        }
        okno.display();
    }
    okno.close();

    std::ostringstream text;
    writeDemo(text, demo);
    std::string why;
    if (!platform::writeAtomically(path.string(), text.str(), why)) {
        return fail(name + ": " + why);
    }
    if (const int request = platform::endRequest()) {
        platform::endAsRequested(request);
    }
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
    for (const DemoRun& run : demo.runs()) {
        for (std::uint32_t n = 0; n < run.count; ++n) {
            bool stop = false;
            runFrame(
                okno, scene,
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

// The demo at the game's pace, printing what the recording printed; its last frame stays in the
// window until Escape or the close button.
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
    return kDone;
}

// The game as driftle runs it, with the demo's bubble drawn as a ghost over each frame; at the
// end, the frames the ghost and the player took to the goal.
int raceGhost(const Demo& demo, Scene& scene, sf::RenderWindow& okno, const std::string& name) {
    // The ghost's run, from the state the game has just started in, which it leaves as it was.
    const Ghost ghost = traceGhost(demo);
    sf::CircleShape shape = ghostShape();

    std::uint32_t frame = 0;
    std::uint32_t playerWon = 0;
    while (okno.isOpen()) {
        sf::Event zdarzenie;
        runFrame(
            okno, scene, [&] { drainEvents(okno, zdarzenie, std::cout); }, readHeldKeys);
        ++frame;
        if (wonNow() && playerWon == 0) {
            playerWon = frame;
        }
        drawGhost(okno, shape, ghost, frame);
        okno.display();
    }
    printRace(std::cout, fs::path(name).stem().string(), ghost.result.won, playerWon);
    return kDone;
}

int check(const std::string& name) {
    Demo demo;
    if (loadDemo(name, demo) != kDone) {
        return kFailed;
    }
    startState();
    std::ostream silent(nullptr);
    printCheck(std::cout, simulateDemo(demo, silent));
    return kDone;
}

}  // namespace

int runDemoProgram(const std::vector<std::string>& args) {
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        return usage(std::cout, true);
    }
    if (args.empty()) {
        return usage(std::cerr, false);
    }
    const std::string& command = args[0];
    bool force = false;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--force" && command == "record") {
            force = true;
        } else if (args[i].empty() || args[i][0] == '-') {
            fail("unknown option '" + args[i] + "'");
            return usage(std::cerr, false);
        } else {
            files.push_back(args[i]);
        }
    }
    const bool known = command == "record" || command == "play" || command == "check" ||
                       command == "bench" || command == "race";
    if (!known || files.size() != 1) {
        fail(known ? command + " takes one FILE" : "unknown command '" + command + "'");
        return usage(std::cerr, false);
    }
    if (command == "record") {
        return record(files[0], force);
    }
    if (command == "check") {
        return check(files[0]);
    }
    const std::string& file = files[0];
    std::ostream silent(nullptr);
    if (command == "play") {
        return withDemoWindow(file, std::cout, false, showPlayback);
    }
    if (command == "bench") {
        return withDemoWindow(file, silent, true, timeFrames);
    }
    if (command == "race") {
        return withDemoWindow(file, std::cout, false,
                              [&](const Demo& demo, Scene& scene, sf::RenderWindow& okno) {
                                  return raceGhost(demo, scene, okno, file);
                              });
    }
    return kUsage;
}

}  // namespace driftle
