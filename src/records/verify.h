// Verifying a submitted demo: what the replay finds (in a process of its own, since the game's
// state is process-wide and the file is hostile) and the run's identity.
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
    std::string identity;  // SHA-256 of the canonical cut demo, 64 hex digits
    std::string demo;      // the cut demo's bytes, replaying from a fresh start to its win
};

// The replay itself, in this process: reads the bytes, finds the fastest run that counts (as the
// time trial decides a best) and checks that its cut demo wins from a fresh start in its frames.
Verdict verifyHere(const std::string& bytes);

// The run with only the inputs that change it: mouse moves and buttons and the presses of keys
// without a command left out, refolded. A copy with a mouse move added is the same run.
Demo canonicalDemo(const Demo& demo);
// SHA-256 of the bytes, as 64 lowercase hex digits.
std::string sha256Hex(const std::string& bytes);

// --- The child process ---

// Limits of one replay. The longest demo 256 KiB can hold (24 hours of frames, the reader's
// bound) replays in a few seconds on one core; these leave room for a loaded machine.
constexpr int kVerifyCpuSeconds = 30;
constexpr int kVerifyWallSeconds = 60;
constexpr unsigned long kVerifyMemoryBytes = 1024ul * 1024ul * 1024ul;

// The hidden subcommand's body: limits itself, reads a demo on standard input (at most
// `maxBytes`), and writes the verdict: "ok FRAMES IDENTITY" and the cut demo, or "refused REASON".
int verifyChildMain(std::size_t maxBytes);

enum class ChildOutcome {
    Done,    // `verdict` holds what the replay found
    Full,    // as many replays as allowed are running already
    Failed,  // the child could not be started, was killed by its limits, or said nothing usable
};
// Replays the demo in `program` (started by exec as `program verify-run MAXBYTES`), at most
// `maxChildren` at once in this process. `why` says what failed.
ChildOutcome verifyInChild(const std::string& program, const std::string& bytes, int maxChildren,
                           Verdict& verdict, std::string& why);

}  // namespace driftle::records
