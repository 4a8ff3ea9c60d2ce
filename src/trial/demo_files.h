// What the commands of the programs beside the game share: the exit statuses and the one error
// path, and where the demos named on a command line are found.
#pragma once

#include <filesystem>
#include <string>

#include "sim/demo_file.h"

namespace driftle {

// Exit statuses: done, failed (a demo that cannot be read or written, no window), and a command
// line that asks for nothing to be done.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The program's name, which begins every error and warning line: "driftle-demo" unless its main
// names another.
const std::string& programName();
void nameProgram(const std::string& name);

// The one error path: "PROGRAM: MESSAGE" on standard error; returns `status`.
int fail(const std::string& message, int status = kFailed);

// A file named on the command line, where the caller means it: the launcher of an installed
// driftle-demo runs it in the game's data folder and names the caller's folder in
// DRIFTLE_CALLER_DIR.
std::filesystem::path callerFile(const std::string& name);

// Reads the demo NAME (the caller's file, else a demo shipped with the game by that name), or
// says where and why it cannot be read.
int loadDemo(const std::string& name, Demo& demo);

}  // namespace driftle
