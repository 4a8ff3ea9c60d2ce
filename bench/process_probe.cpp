// Measures a whole game process the way it runs for a player: the time from its start to its
// first presented frame, its CPU share of one core while it runs at its frame-rate cap, and its
// peak resident memory.
//
// usage: process_probe WINDOW_TITLE SECONDS COMMAND [ARGS...]
// prints: first_frame_ms cpu_percent peak_mb
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Window findWindow(Display* display, Window parent, const char* title) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0) {
                found = children[i];
            }
            XFree(name);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// Something other than black in the middle of the window: a frame has been presented.
bool showsAFrame(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1,
                              AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xFFFFFF) != 0;
}

long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 3; rest >> field; ++i) {
        if (i == 14) {
            utime = std::stol(field);
        } else if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

double peakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: process_probe WINDOW_TITLE SECONDS COMMAND [ARGS...]\n");
        return 2;
    }
    const char* title = argv[1];
    const double seconds = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "process_probe: cannot open the display\n");
        return 1;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        execvp(argv[3], argv + 3);
        std::_Exit(127);
    }
    double firstFrame = -1;
    Window window = 0;
    while (secondsSince(start) < 20) {
        if (!window) {
            window = findWindow(display, DefaultRootWindow(display), title);
        }
        if (window && showsAFrame(display, window)) {
            firstFrame = secondsSince(start);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (firstFrame < 0) {
        std::fprintf(stderr, "process_probe: no frame within 20 seconds\n");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    // Let it settle for a second, then measure its CPU over the rest of the run.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long ticksBefore = cpuTicks(pid);
    const Clock::time_point measureFrom = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const long ticksAfter = cpuTicks(pid);
    const double elapsed = secondsSince(measureFrom);
    const double peak = peakMegabytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    const double cpu =
        100.0 * static_cast<double>(ticksAfter - ticksBefore) / sysconf(_SC_CLK_TCK) / elapsed;
    std::printf("%.0f %.1f %.1f\n", firstFrame * 1000, cpu, peak);
    return 0;
}
