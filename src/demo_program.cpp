#include "demo_program.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "commands.h"
#include "demo.h"
#include "demo_file.h"
#include "frame.h"
#include "startup.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace driftle {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "driftle-demo";
constexpr const char* kSynopsis =
    "usage: driftle-demo record [--force] FILE\n"
    "       driftle-demo play FILE\n"
    "       driftle-demo check FILE\n"
    "       driftle-demo bench FILE\n"
    "       driftle-demo --help\n";
constexpr const char* kDetails =
    "\n"
    "  record  play the game, and write every frame's input to FILE when it ends\n"
    "          (an existing FILE is replaced only with --force)\n"
    "  play    watch a demo at 60 frames a second; Escape or the close button end it\n"
    "  check   run a demo without a window; print its frames, the frames in which a spike\n"
    "          restarted the run, the first frame that ended won, and the final state\n"
    "  bench   replay a demo drawn as fast as the machine allows, and time its frames\n"
    "\n"
    "The game's assets are read from pliki/ in the working directory. The format is described\n"
    "in docs/demo-format.md.\n";

// The synopsis, with the details for --help; exit status 2 either way.
int usage(std::ostream& out, bool details) {
    out << kSynopsis << (details ? kDetails : "");
    return 2;
}

int failure(const std::string& message) {
    std::cerr << kProgram << ": " << message << std::endl;
    return 1;
}

// Reads FILE, or says on standard error where and why it cannot be read.
bool loadDemo(const std::string& path, Demo& demo) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        failure(path + ": is a folder, not a demo");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failure(path + ": cannot be opened: " + std::strerror(errno));
        return false;
    }
    DemoError error;
    if (!readDemo(in, demo, error)) {
        failure(path + ":" + std::to_string(error.line) + ": " + error.reason);
        return false;
    }
    return true;
}

// Opens the game's window as the game does; without its frame-rate cap when `unlimited`.
void openGameWindow(sf::RenderWindow& okno, bool unlimited) {
    openWindow(okno);
    if (unlimited) {
        okno.setVerticalSyncEnabled(false);
        okno.setFramerateLimit(0);
    }
}

// Creates an empty file that must not exist yet, so that nobody else's file is ever replaced.
bool createExclusively(const std::string& name) {
#ifdef _WIN32
    const int fd =
        _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    return fd >= 0 && _close(fd) == 0;
#else
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return fd >= 0 && close(fd) == 0;
#endif
}

// A name in the folder of `path` that no file has yet, created empty; "" when none can be.
std::string createTemporary(const fs::path& path) {
    std::random_device seed;
    std::mt19937 pick(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = path.string() + ".tmp" + std::to_string(pick() % 1000000000u);
        if (createExclusively(name)) {
            return name;
        }
        if (errno != EEXIST) {
            return "";
        }
    }
    return "";
}

// Writes the demo to a temporary file beside `path`, then renames it over `path`: a crash or a
// kill leaves either the old file or the whole new one.
bool writeAtomically(const std::string& path, const Demo& demo) {
    std::ostringstream text;
    writeDemo(text, demo);
    const std::string bytes = text.str();
    const std::string temporary = createTemporary(path);
    if (temporary.empty()) {
        failure(path + ": cannot write beside it: " + std::strerror(errno));
        return false;
    }
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file != nullptr &&
                   std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                   std::fflush(file) == 0;
#ifdef _WIN32
    written = written && _commit(_fileno(file)) == 0;
#else
    written = written && fsync(fileno(file)) == 0;
#endif
    const int error = errno;
    if (file != nullptr) {
        written = std::fclose(file) == 0 && written;
    }
    std::error_code ec;
    if (written) {
        fs::rename(temporary, path, ec);
    }
    if (!written || ec) {
        fs::remove(temporary, ec);
        failure(path + ": cannot be written: " + (written ? ec.message() : std::strerror(error)));
        return false;
    }
    return true;
}

int record(const std::string& path, bool force) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::cerr << kProgram << ": " << path << " is a folder; give a file name" << std::endl;
        return 2;
    }
    if (fs::exists(fs::symlink_status(path, ec)) && !force) {
        std::cerr << kProgram << ": " << path
                  << " exists; give --force to replace it with the new recording" << std::endl;
        return 2;
    }
    // The folder must take a new file before the session starts, not after it.
    const std::string probe = createTemporary(path);
    if (probe.empty()) {
        return failure(path + ": cannot write beside it: " + std::strerror(errno));
    }
    fs::remove(probe, ec);

    Scene scene;
    sf::RenderWindow okno;
    startGame(
        scene, [&] { openGameWindow(okno, false); }, std::cout);
    if (!okno.isOpen()) {
        return failure("the game window could not be opened");
    }

    // The game's own loop, with each frame's input noted at the two seams.
    Demo demo;
    DemoFrame frame;
    while (okno.isOpen()) {
        sf::Event zdarzenie;
        frame.events.clear();
        runFrame(
            okno, scene,
            [&] {
                drainEvents(okno, zdarzenie,
                            [&](const sf::Event& seen) { recordEvent(seen, frame); });
            },
            [&] {
                const HeldKeys keys = readHeldKeys();
                setHeldKeys(frame, keys);
                return keys;
            });
        const Demo::Append added = demo.append(frame);
        if (added != Demo::Append::Ok) {
            // The demo keeps every frame before this one, and the session ends with it.
            std::cerr << kProgram << ": "
                      << (added == Demo::Append::LineTooLong
                              ? "a frame with more events than a demo line holds"
                              : "the recording is full (24 hours of frames, or 2^24 events)")
                      << "; the recording ends before it" << std::endl;
            okno.close();
        }
        okno.display();
    }
    return writeAtomically(path, demo) ? 0 : 1;
}

// Replays the demo in the window: with the console output and the frame-rate cap of the game,
// or, for the benchmark, silent and as fast as it goes with each frame timed. Live input plays
// no part but Escape and the close button, which end the replay early.
int replay(const std::string& path, bool bench) {
    Demo demo;
    if (!loadDemo(path, demo)) {
        return 1;
    }
    std::ostream silent(nullptr);
    std::ostream& out = bench ? silent : std::cout;
    Scene scene;
    sf::RenderWindow okno;
    startGame(
        scene, [&] { openGameWindow(okno, bench); }, out);
    if (!okno.isOpen()) {
        return failure("the game window could not be opened");
    }

    std::vector<double> times;
    times.reserve(demo.frames());
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool stop = false;
    for (const DemoRun& run : demo.runs()) {
        const HeldKeys keys = heldKeysOf(run.frame);
        for (std::uint32_t n = 0; n < run.count && !stop; ++n) {
            const Clock::time_point begin = Clock::now();
            runFrame(
                okno, scene,
                [&] {
                    sf::Event live;
                    while (okno.pollEvent(live)) {
                        stop = stop || live.type == sf::Event::Closed ||
                               (live.type == sf::Event::KeyPressed &&
                                live.key.code == sf::Keyboard::Escape);
                    }
                    handleRecorded(run.frame, out);
                },
                [&] { return keys; });
            okno.display();
            times.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    okno.close();

    if (bench) {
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
    return 0;
}

int check(const std::string& path) {
    Demo demo;
    if (!loadDemo(path, demo)) {
        return 1;
    }
    startState();
    std::ostream silent(nullptr);
    printCheck(std::cout, simulateDemo(demo, silent));
    return 0;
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
            std::cerr << kProgram << ": unknown option '" << args[i] << "'" << std::endl;
            return usage(std::cerr, false);
        } else {
            files.push_back(args[i]);
        }
    }
    const bool known =
        command == "record" || command == "play" || command == "check" || command == "bench";
    if (!known || files.size() != 1) {
        if (!known) {
            std::cerr << kProgram << ": unknown command '" << command << "'" << std::endl;
        } else {
            std::cerr << kProgram << ": " << command << " takes one FILE" << std::endl;
        }
        return usage(std::cerr, false);
    }
    if (command == "record") {
        return record(files[0], force);
    }
    if (command == "check") {
        return check(files[0]);
    }
    return replay(files[0], command == "bench");
}

}  // namespace driftle
