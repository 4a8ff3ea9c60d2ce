// What differs between the systems the game runs on, in one place: the console, the requests to
// end a session from outside, and writing a file safely. No other file needs to know which system
// it is built for, but for the one question the window layer asks the display
// (window/startup.h). Knows neither the simulation nor the window library.
#pragma once

#include <string>

namespace driftle::platform {

// A console reader that goes away must not end the program: a line that cannot be written is
// simply lost. (Windows has no such signal: a failed write there is only an error.)
void ignoreBrokenPipe();

// --- Requests to end a session from outside ---
// On Linux: SIGINT (Ctrl-C), SIGTERM and SIGHUP, unless the program was started with one of them
// ignored (nohup, a background job of a script), which stays ignored. On Windows: Ctrl-C,
// Ctrl-Break and closing the console.

// From now on such a request is only noted, for the program to end its session in good order.
void noteEndRequests();
// The request noted so far (its signal number on Linux), or 0 for none.
int endRequest();
// Ends the process as the request would have ended it without noteEndRequests(): by the signal
// on Linux (a shell reports 128 + its number), with the console's interrupt status on Windows.
[[noreturn]] void endAsRequested(int request);

// --- Files ---

// Creates an empty file that must not exist yet, so that nobody else's file is ever replaced.
// On failure errno tells why.
bool createExclusively(const std::string& path);

// Creates an empty file with a new name beside `path` and returns its name, or "" with errno
// telling why none can be made. The name is PATH.tmpPID-N, PID this process's id, so that a file
// left by a writer killed in the middle can be told from one being written.
std::string createTemporaryBeside(const std::string& path);

// Removes the temporary files beside `path` (PATH.tmpPID-N) whose writer is no longer running:
// what a kill in the middle of a write left. Those of a running process, and any other name,
// stay. Returns how many were removed.
int removeStaleTemporaries(const std::string& path);

// Replaces the file `path` (or makes it) with `bytes`, through a temporary file beside it that is
// forced to the disk and then renamed over it: a crash or a kill leaves either the old file or
// the whole new one. On failure `why` says what went wrong.
bool writeAtomically(const std::string& path, const std::string& bytes, std::string& why);

// Moves the file `path` aside to a new name beside it (PATH.unreadable, else PATH.unreadable-2,
// -3, ...), never replacing a file. Returns the new name, or "" with `why` saying why not.
std::string moveAside(const std::string& path, std::string& why);

// --- The player's data ---

// The folder where the programs beside the game keep a player's runs: $XDG_DATA_HOME/driftle (an
// absolute XDG_DATA_HOME; a relative one is ignored, as the XDG rules ask), else
// $HOME/.local/share/driftle; %APPDATA%\Driftle on Windows. "" with `why` when there is none.
std::string dataFolder(std::string& why);

// Makes the folder `path` and its missing parents, for the user alone where the system has
// permissions. Returns whether it is a folder afterwards, with `why` when not.
bool makeFolder(const std::string& path, std::string& why);

}  // namespace driftle::platform
