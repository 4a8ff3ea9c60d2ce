#include "programs/demo_program.h"

#include <algorithm>
#include <iostream>

#include "programs/demo_files.h"
#include "programs/sessions.h"
#include "sim/replay.h"

namespace driftle {

namespace {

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

// The synopsis, with the details for --help.
int usage(std::ostream& out, bool details) {
    out << kSynopsis << (details ? kDetails : "");
    return kUsage;
}

// The demo run from a fresh start without a window: check's four lines.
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
    const std::string& file = files[0];
    if (command == "check") {
        return check(file);
    }
    if (command == "record") {
        return recordSession(file, force);
    }
    if (command == "play") {
        return playDemo(file);
    }
    if (command == "bench") {
        return benchDemo(file);
    }
    return raceDemo(file);
}

}  // namespace driftle
