// Verifying a submitted demo, the replay's side: what the replay finds, in the process of its own
// that driftle-verify is (the game's state is process-wide and the file is hostile). Knows nothing
// of the service, the network or the database, so that driftle-verify links the simulation alone.
#pragma once

#include <cstdint>
#include <string>

#include "sim/demo_file.h"

namespace driftle::records {

// What a demo's replay finds: the fastest run that counts as a best, cut to a demo of its own, or
// why there is none.
struct Verdict {
    bool ok = false;
    std::string reason;  // when not ok: one line, the reader's own for a malformed demo
    std::uint32_t frames = 0;
    std::string demo;       // the cut demo's bytes, replaying from a fresh start to its win
    std::string canonical;  // the cut demo's canonical bytes (canonicalDemo)
    std::string identity;   // SHA-256 of `canonical`, 64 hex digits (set by the service)
};

// The replay itself, in this process: reads the bytes, finds the fastest run that counts (as the
// time trial decides a best) and checks that its cut demo wins from a fresh start in its frames.
// Once per process: the game's state is process-wide.
Verdict verifyHere(const std::string& bytes);

// The run with only the inputs that change it: mouse moves and buttons and the presses of keys
// without a command left out, refolded. A copy with a mouse move added is the same run.
Demo canonicalDemo(const Demo& demo);

// Limits of one replay. The longest demo 256 KiB can hold (24 hours of frames, the reader's
// bound) replays in a few seconds on one core; these leave room for a loaded machine.
constexpr int kVerifyCpuSeconds = 30;
constexpr int kVerifyWallSeconds = 60;
constexpr unsigned long kVerifyMemoryBytes = 1024ul * 1024ul * 1024ul;

// driftle-verify's body: limits itself, reads a demo on standard input (at most `maxBytes`), and
// writes the verdict: "ok FRAMES LENGTH", the cut demo (LENGTH bytes) and its canonical form; or
// "refused REASON".
int verifyChildMain(std::size_t maxBytes);

}  // namespace driftle::records
