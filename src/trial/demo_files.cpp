/*
 * Turns a demo name from the command line into a file, reads it, and reports failures through one
 * function. loadDemo asks demoToRead for the path, which tries the caller's folder first and the
 * shipped demos second. The shipped folder is a relative path, so it is found only from the right
 * working directory.
 */
#include "trial/demo_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

namespace driftle {

namespace {

namespace fs = std::filesystem;

std::string program = "driftle-demo";
constexpr const char* kCallerFolderVariable = "DRIFTLE_CALLER_DIR";
// The demos shipped with the game, beside pliki/.
constexpr const char* kShippedDemos = "demos";

bool isPlainName(const std::string& name) {
    return !name.empty() && !fs::path(name).has_parent_path();
}

// The demo to read: the caller's file of that name, else, for a plain name, the shipped demo
// of that name (with or without its .demo).
fs::path demoToRead(const std::string& name) {
    fs::path file = callerFile(name);
    std::error_code ec;
    // A name with a folder in it is never looked up among the shipped demos; the caller's path is
    // returned even if missing, so opening it then fails and is reported.
    if (fs::exists(file, ec) || !isPlainName(name)) {
        return file;
    }
    // For "fastest" this tries demos/fastest, then demos/fastest.demo.
    for (const fs::path& shipped :
         {fs::path(kShippedDemos) / name, fs::path(kShippedDemos) / (name + ".demo")}) {
        if (fs::is_regular_file(shipped, ec)) {
            return shipped;
        }
    }
    return file;
}

// "fastest, winning-flight": the names a shipped demo can be called by.
std::string shippedDemoNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(kShippedDemos, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".demo") {
            names.push_back(it->path().stem().string());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the message stable.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

}  // namespace

const std::string& programName() {
    return program;
}

void nameProgram(const std::string& name) {
    program = name;
}

int fail(const std::string& message, int status) {
    std::cerr << programName() << ": " << message << std::endl;
    return status;
}

fs::path callerFile(const std::string& name) {
    const char* folder = std::getenv(kCallerFolderVariable);
    fs::path path(name);
    // An absolute path is kept as given; with the folder set to "work", "run.demo" becomes
    // work/run.demo.
    if (folder != nullptr && *folder != '\0' && path.is_relative()) {
        return fs::path(folder) / path;
    }
    return path;
}

int loadDemo(const std::string& name, Demo& demo) {
    const fs::path path = demoToRead(name);
    std::error_code ec;
    // Checked first because on some platforms a folder opens as a stream and fails only when read.
    if (fs::is_directory(path, ec)) {
        return fail(name + ": is a folder, not a demo");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // errno is read before the shipped demos are listed, since those file system calls could
        // overwrite it.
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

}  // namespace driftle
