#include "platform/platform.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace driftle::platform {

namespace {

// The request noted by the handler: written from a signal handler (or the console's handler
// thread), read by the loop.
volatile std::sig_atomic_t noted = 0;

}  // namespace

#ifdef _WIN32

void ignoreBrokenPipe() {}

namespace {

// Runs on a thread of its own. Ctrl-C and Ctrl-Break only ask; closing the console ends the
// process as soon as this returns, so it waits until the program has ended its session itself
// (endAsRequested), within the few seconds Windows allows.
BOOL WINAPI consoleHandler(DWORD type) {
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT && type != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    noted = static_cast<std::sig_atomic_t>(type + 1);
    if (type == CTRL_CLOSE_EVENT) {
        Sleep(4500);
    }
    return TRUE;
}

}  // namespace

void noteEndRequests() {
    SetConsoleCtrlHandler(consoleHandler, TRUE);
}

void endAsRequested(int) {
    // What an interrupted console program ends with.
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

bool createExclusively(const std::string& path) {
    const int fd =
        _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    return fd >= 0 && _close(fd) == 0;
}

namespace {
int syncFile(std::FILE* file) {
    return _commit(_fileno(file));
}

// Fails with EEXIST when `to` exists.
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    const DWORD error = GetLastError();
    errno = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? EEXIST : EACCES;
    return false;
}
}  // namespace

#else

void ignoreBrokenPipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void noteSignal(int signal) {
    noted = signal;
}

}  // namespace

void noteEndRequests() {
    for (const int signal : kEndSignals) {
        struct sigaction old {};
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN) {
            continue;  // whoever started us asked for it to be ignored
        }
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

void endAsRequested(int request) {
    std::fflush(nullptr);
    std::signal(request, SIG_DFL);
    std::raise(request);
    std::_Exit(128 + request);  // only if the signal did not end the process
}

bool createExclusively(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return fd >= 0 && close(fd) == 0;
}

namespace {
int syncFile(std::FILE* file) {
    return fsync(fileno(file));
}

// Whether a file system refused a second name because it has none to give.
bool noSecondNames(int error) {
    switch (error) {
        case EPERM:
        case ENOTSUP:
            return true;
        default:
            return error == EOPNOTSUPP;  // the same value as ENOTSUP on Linux, not everywhere
    }
}

// A second name, then the first one gone: fails with EEXIST when `to` exists. Where the file
// system has no second names, a rename after a look that `to` is free.
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (link(from.c_str(), to.c_str()) == 0) {
        return unlink(from.c_str()) == 0;
    }
    if (!noSecondNames(errno)) {
        return false;
    }
    struct stat seen {};
    if (lstat(to.c_str(), &seen) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}
}  // namespace

#endif

int endRequest() {
    return static_cast<int>(noted);
}

namespace {

// Writes `bytes` into the file and forces them to the disk. On failure errno tells why.
bool writeDurably(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                         std::fflush(file) == 0 && syncFile(file) == 0;
    const int error = errno;
    if (std::fclose(file) != 0) {
        return false;
    }
    errno = error;  // why the writing failed, not what closing left
    return written;
}

}  // namespace

namespace {

#ifdef _WIN32
unsigned long processId() {
    return GetCurrentProcessId();
}

// A process that cannot be asked about (another user's) counts as running.
bool isRunning(unsigned long id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}
#else
unsigned long processId() {
    return static_cast<unsigned long>(getpid());
}

// A process that cannot be signalled (another user's) counts as running.
bool isRunning(unsigned long id) {
    if (id == 0 || id > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) {
        return false;
    }
    return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}
#endif

// The writer's process id in a temporary file's name beside `base` (BASE.tmpPID-N), or 0 when the
// name is not one of them.
unsigned long writerOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".tmp";
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() <= 10 &&
               text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash)) ||
        !digits(rest.substr(dash + 1))) {
        return 0;
    }
    return std::stoul(rest.substr(0, dash));
}

}  // namespace

int removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string base = file.filename().string();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const unsigned long writer = writerOf(it->path().filename().string(), base);
        if (writer != 0 && writer != processId() && !isRunning(writer) && it->is_regular_file(ec) &&
            fs::remove(it->path(), ec)) {
            ++removed;
        }
    }
    return removed;
}

std::string createTemporaryBeside(const std::string& path) {
    std::random_device seed;
    std::mt19937 pick(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = path + ".tmp" + std::to_string(processId()) + "-" +
                           std::to_string(pick() % 1000000000u);
        if (createExclusively(name)) {
            return name;
        }
        if (errno != EEXIST) {
            return "";
        }
    }
    return "";
}

bool writeAtomically(const std::string& path, const std::string& bytes, std::string& why) {
    const std::string temporary = createTemporaryBeside(path);
    if (temporary.empty()) {
        why = std::string("cannot write beside it: ") + std::strerror(errno);
        return false;
    }
    const bool written = writeDurably(temporary, bytes);
    const int error = errno;
    std::error_code ec;
    if (written) {
        std::filesystem::rename(temporary, path, ec);
    }
    if (!written || ec) {
        why = std::string("cannot be written: ") + (written ? ec.message() : std::strerror(error));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::string moveAside(const std::string& path, std::string& why) {
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = path + ".unreadable" + (n == 1 ? "" : "-" + std::to_string(n));
        if (moveWithoutReplacing(path, aside)) {
            return aside;
        }
        if (errno != EEXIST) {
            why = std::strerror(errno);
            return "";
        }
    }
    why = "a thousand files of that name have been moved aside already";
    return "";
}

std::string dataFolder(std::string& why) {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
#ifdef _WIN32
    const std::string appData = variable("APPDATA");
    if (!appData.empty()) {
        return appData + "\\Driftle";
    }
    why = "APPDATA is not set";
    return "";
#else
    const std::string dataHome = variable("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome[0] == '/') {
        return dataHome + "/driftle";
    }
    const std::string home = variable("HOME");
    if (!home.empty()) {
        return home + "/.local/share/driftle";
    }
    why = "neither XDG_DATA_HOME nor HOME is set";
    return "";
#endif
}

bool makeFolder(const std::string& path, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path, ec)) {
        return true;
    }
    why = ec ? ec.message() : "not a folder";
    return false;
}

}  // namespace driftle::platform
