/*
 * Replays a submitted demo and writes a verdict on it. verifyChildMain caps the process, reads
 * standard input into one string and passes it to verifyHere, which parses it, looks for the
 * fastest win and checks that win on its own before accepting it. Only an accepted verdict carries
 * demo bytes.
 */
#include "records/verify.h"

#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include "sim/commands.h"
#include "sim/input.h"
#include "sim/state.h"
#include "trial/log.h"

namespace driftle::records {

namespace {

// Escape is no command key, so endsGame() is asked separately; without it the canonical form would
// lose the press.
bool changesTheRun(const InputEvent& event) {
    return event.endsGame() ||
           (event.kind == InputEvent::KeyPress && isCommandKey(static_cast<Key>(event.key)));
}

}  // namespace

Demo canonicalDemo(const Demo& demo) {
    Demo canonical;
    for (const DemoRun& run : demo.runs()) {
        DemoFrame frame;
        frame.held = run.frame.held;
        // A frame left without events is still appended, so the frame count stands. Without its
        // mouse move, "R m" followed by "R *3" folds into "R *4".
        for (const InputEvent& event : run.frame.events) {
            if (changesTheRun(event)) {
                frame.events.push_back(event);
            }
        }
        // Fewer events never pass a bound the whole demo kept.
        (void)canonical.append(frame, run.count);
    }
    return canonical;
}

Verdict verifyHere(const std::string& bytes) {
    Verdict verdict;
    std::istringstream in(bytes);
    Demo demo;
    DemoError error;
    if (!readDemo(in, demo, error)) {
        verdict.reason = "line " + std::to_string(error.line) + ": " + error.reason;
        return verdict;
    }
    startState();
    const WinningRun run = fastestRun(demo);
    if (run.time == 0) {
        verdict.reason =
            "no run in it wins (a run that loads a snapshot saved before it began does not "
            "count)";
        return verdict;
    }
    if (!winsAsABest(run.demo, run.time)) {
        verdict.reason = "its fastest run does not replay as it was played";
        return verdict;
    }
    std::ostringstream cut;
    std::ostringstream canonical;
    writeDemo(cut, run.demo);
    writeDemo(canonical, canonicalDemo(run.demo));
    verdict.ok = true;
    verdict.frames = run.time;
    verdict.demo = cut.str();
    verdict.canonical = canonical.str();
    return verdict;
}

int verifyChildMain(std::size_t maxBytes) {
    // The limits hold before the hostile bytes are read.
    const rlimit cpu{kVerifyCpuSeconds, kVerifyCpuSeconds + 1};
    const rlimit memory{kVerifyMemoryBytes, kVerifyMemoryBytes};
    // The soft limit, 30 seconds, raises SIGXCPU; the hard one, a second later, kills.
    setrlimit(RLIMIT_CPU, &cpu);
    setrlimit(RLIMIT_AS, &memory);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    std::string bytes;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        bytes.append(buffer, got);
        // Checked after each block, so the string passes the bound by at most one buffer, 65536
        // bytes.
        if (bytes.size() > maxBytes) {
            std::cout << "refused the demo is longer than " << maxBytes << " bytes\n";
            return 0;
        }
    }
    const Verdict verdict = verifyHere(bytes);
    if (verdict.ok) {
        // The length covers the cut demo only; the canonical form is the rest of the output.
        std::cout << "ok " << verdict.frames << ' ' << verdict.demo.size() << '\n'
                  << verdict.demo << verdict.canonical;
    } else {
        std::cout << "refused " << verdict.reason << '\n';
    }
    // Flushed before the stream is tested, so a failed write reaches the exit status. A refusal
    // also exits with 0.
    std::cout.flush();
    return std::cout ? 0 : 1;
}

}  // namespace driftle::records
