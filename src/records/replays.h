// Replaying a submitted demo in a child process (driftle-verify, started by exec), at most a set
// number at once, within limits of time and memory; and the SHA-256 the service names runs and
// keys by.
#pragma once

#include <string>

#include "records/verify.h"

namespace driftle::records {

// SHA-256 of the bytes, as 64 lowercase hex digits.
std::string sha256Hex(const std::string& bytes);

enum class ChildOutcome {
    Done,    // `verdict` holds what the replay found, its identity set when ok
    Full,    // as many replays as allowed are running already
    Failed,  // the child could not be started, was killed by its limits, or said nothing usable
};
// Replays the demo in `program` (driftle-verify, started by exec as `program MAXBYTES`), at most
// `maxChildren` at once in this process. `why` says what failed.
ChildOutcome verifyInChild(const std::string& program, const std::string& bytes, int maxChildren,
                           Verdict& verdict, std::string& why);

}  // namespace driftle::records
