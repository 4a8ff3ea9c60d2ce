/*
 * Turns driftle-demo's arguments into one command and an exit status. runDemoProgram settles help
 * first, then the commands that use the records service, whose options the general parser would
 * refuse, and then reads --force and at most one FILE for the rest. Of those, check and best do
 * their work here without a window: check simulates a demo from a fresh state, best shows the kept
 * best or offers a demo's fastest win against it. The others go to the session functions, whose
 * statuses are returned unchanged.
 */
#include "programs/demo_program.h"

#include <algorithm>
#include <iostream>

#include "platform/platform.h"
#include "programs/sessions.h"
#include "sim/replay.h"
#include "trial/demo_files.h"
#include "trial/log.h"
#include "trial/player_data.h"
#include "trial/records_client.h"

namespace driftle {

namespace {

constexpr const char* kSynopsis =
    "usage: driftle-demo race [FILE]\n"
    "       driftle-demo race --rank N | --player NAME | --run ID [--server URL]\n"
    "       driftle-demo submit [FILE] [--name NAME] [--server URL]\n"
    "       driftle-demo records [--server URL]\n"
    "       driftle-demo best [FILE]\n"
    "       driftle-demo record [--force] FILE\n"
    "       driftle-demo play FILE\n"
    "       driftle-demo check FILE\n"
    "       driftle-demo bench FILE\n"
    "       driftle-demo --help\n";
constexpr const char* kDetails =
    "\n"
    "  race    the time trial: play the game against the ghost of your best run (until\n"
    "          you have one, of winning-flight), or of the demo FILE. Nothing runs until\n"
    "          you steer; every run is timed to the hundredth, with splits at six gates,\n"
    "          deaths shown and counted, a map of the level and a medal at the finish;\n"
    "          a win faster than your best becomes your best. Your best and the whole\n"
    "          session are kept in your data folder (best.demo, best.note, last.demo)\n"
    "  best    print your best and where it came from; with FILE, offer that demo's\n"
    "          fastest winning run as your best, taken only when faster\n"
    "  record  play the game, and write every frame's input to FILE when it ends\n"
    "          (an existing FILE is replaced only with --force); Ctrl-C, or the\n"
    "          terminal closing, ends the session and keeps it too\n"
    "  play    watch a demo at 60 frames a second; its last frame stays until\n"
    "          Escape or the close button, which also end it early. Space pauses,\n"
    "          Right steps one frame while paused, Up and Down change the speed\n"
    "          (1/4, 1/2, 1, 2 or 4 times)\n"
    "  check   run a demo without a window; print its frames, the frames in which a spike\n"
    "          restarted the run, the first frame that ended won, and the final state\n"
    "  bench   replay a demo drawn as fast as the machine allows, and time its frames\n"
    "  submit  send the fastest winning run of FILE (your best.demo) to the records\n"
    "          service, under NAME (remembered after the first use); prints its rank\n"
    "  records print the records service's top ten; race --rank, --player and --run\n"
    "          download a run from it, check it, and race its ghost. The service is\n"
    "          --server URL, else $DRIFTLE_RECORDS, else http://127.0.0.1:8460\n"
    "\n"
    "The windows of race, record and play can be resized, and F11 switches\n"
    "fullscreen: the picture is shown at the largest whole scale that fits.\n"
    "race and record read a gamepad beside the keyboard: the left stick and the\n"
    "D-pad steer, Start P, Back R, LB S, RB L, Y V; quit with Escape.\n"
    "\n"
    "Your data folder is $XDG_DATA_HOME/driftle, or ~/.local/share/driftle\n"
    "(%APPDATA%\\Driftle on Windows). Ctrl-C, or the terminal closing, ends a race or a\n"
    "recording as Escape does, keeping what was played.\n"
    "\n"
    "A FILE that does not exist may name a demo shipped with the game, such as\n"
    "winning-flight (demos/ in the game's folder). The game's assets are read from pliki/\n"
    "in the working directory. The format is described in docs/demo-format.md.\n";

// The synopsis, with the details for --help.
int usage(std::ostream& out, bool details) {
    // Help and a bad command line both end with kUsage, so the status alone does not tell them
    // apart; the stream and the details do.
    out << kSynopsis << (details ? kDetails : "");
    return kUsage;
}

// The demo run from a fresh start without a window: check's four lines.
int check(const std::string& name) {
    Demo demo;
    if (loadDemo(name, demo) != kDone) {
        return kFailed;
    }
    // Resets the game state before the simulation, so that the printed figures depend on the demo
    // alone.
    startState();
    // A stream without a buffer drops whatever is written to it, so lines the game prints while it
    // runs do not mix with check's on standard output.
    std::ostream silent(nullptr);
    printCheck(std::cout, simulateDemo(demo, silent));
    return kDone;
}

// Prints the player's best, or that there is none.
int showBest() {
    std::string why;
    const std::string folder = platform::dataFolder(why);
    if (folder.empty()) {
        return fail("no data folder: " + why);
    }
    removeStaleWrites(folder);
    WinningRun best;
    PlayerData data{folder, {}, {}};
    switch (readBest(folder, best, why)) {
        case BestFile::None:
            std::cout << "no best yet (" << pathIn(data, kBestFile) << " does not exist)"
                      << std::endl;
            return kDone;
        case BestFile::Unreadable:
            return fail(why + " (the next race moves it aside)");
        case BestFile::Best:
            break;
    }
    std::cout << "your best: " << timeText(best.time) << ", in " << pathIn(data, kBestFile) << "; "
              << originText(readOrigin(folder, best.time)) << std::endl;
    return kDone;
}

// Offers the fastest winning run of the demo NAME as the player's best.
int offerDemo(const std::string& name) {
    Demo demo;
    if (loadDemo(name, demo) != kDone) {
        return kFailed;
    }
    const WinningRun run = fastestRun(demo);
    // A time of 0 stands for no winning run found, not for a run of no length.
    if (run.time == 0) {
        return fail(name +
                    ": no run in it wins (a run that loads a snapshot saved before it began "
                    "does not count)");
    }
    // The run is checked by itself before the player's data is opened, so one that does not hold
    // up ends here with the kept best untouched.
    if (!winsAsABest(run.demo, run.time)) {
        return fail(name + ": its fastest run does not replay as it was played");
    }
    PlayerData data = openPlayerData(std::cerr);
    if (data.folder.empty()) {
        return kFailed;
    }
    // Copied before the offer, because offerBest is handed `data` itself and may change the best
    // in it; the messages for Slower and Tie need the time that stood before.
    const std::uint32_t before = data.best.time;
    std::string why;
    // Losing or tying is still a completed offer, so those cases return kDone like a new best.
    // Only NotWritten leaves the switch, for the failure below with its reason in `why`.
    switch (offerBest(data, run, why, importedFrom(name))) {
        case Offered::Taken:
            std::cout << "new best: " << timeText(run.time) << ", from " << name << ", kept in "
                      << pathIn(data, kBestFile) << std::endl;
            return kDone;
        case Offered::Slower:
            std::cout << "your best, " << timeText(before) << ", is faster than " << name << "'s "
                      << timeText(run.time) << "; nothing changed" << std::endl;
            return kDone;
        case Offered::Tie:
            std::cout << "your best, " << timeText(before) << ", is as fast as " << name
                      << "'s; nothing changed" << std::endl;
            return kDone;
        case Offered::NotWritten:
            break;
    }
    return fail(pathIn(data, kBestFile) + ": " + why);
}

}  // namespace

int runDemoProgram(const std::vector<std::string>& args) {
    // Looked for among all the arguments before anything else, so `record --force x --help` prints
    // the help and records nothing.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        return usage(std::cout, true);
    }
    if (args.empty()) {
        return usage(std::cerr, false);
    }
    const std::string& command = args[0];
    if (command == "submit" || command == "records") {
        return recordsCommand(args);
    }
    if (command == "race" && racesARecord(args)) {
        std::string fetched;
        // The fetch fills `fetched` with the name the race then takes as its FILE. When it fails,
        // its own status is returned and no race starts.
        const int status = fetchRecordRun(args, fetched);
        return status == kDone ? raceSession(fetched) : status;
    }
    bool force = false;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // --force counts only for record, before or after the file name; `play --force x` falls
        // through to the unknown option.
        if (args[i] == "--force" && command == "record") {
            force = true;
        } else if (args[i].empty() || args[i][0] == '-') {
            // An empty argument is refused too: further down an empty name means that no FILE was
            // given, so `best ""` would show the best instead of reporting a mistake.
            fail("unknown option '" + args[i] + "'");
            return usage(std::cerr, false);
        } else {
            files.push_back(args[i]);
        }
    }
    const bool known = command == "record" || command == "play" || command == "check" ||
                       command == "bench" || command == "race" || command == "best";
    const bool fileOptional = command == "race" || command == "best";
    // Tested after the options, so `fly -x` complains of -x and not of fly. An unknown command is
    // then named ahead of a wrong number of files: `race a b` gives "race takes one FILE at most",
    // and `check` alone gives "check takes one FILE".
    if (!known || files.size() > 1 || (files.empty() && !fileOptional)) {
        fail(!known         ? "unknown command '" + command + "'"
             : fileOptional ? command + " takes one FILE at most"
                            : command + " takes one FILE");
        return usage(std::cerr, false);
    }
    const std::string file = files.empty() ? "" : files[0];
    if (command == "best") {
        return file.empty() ? showBest() : offerDemo(file);
    }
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
    // Only race is left by now; an empty name starts it without a named demo.
    return raceSession(file);
}

}  // namespace driftle
