#include "window/startup.h"

#include <cstdlib>

#include "window/placement.h"
#include "window/window_size.h"

#if !defined(_WIN32) && !defined(__APPLE__)
#include <X11/Xlib.h>
#endif

namespace driftle {

bool canOpenWindows(std::string& reason) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)reason;
    return true;
#else
    // The connection stays open until the program ends: an X server that has no other client
    // resets itself when the last one leaves, and the window library's own connection, made
    // right after this one was closed, could then be refused.
    static struct Connection {
        Display* display = XOpenDisplay(nullptr);
        ~Connection() {
            if (display != nullptr) {
                XCloseDisplay(display);
            }
        }
    } connection;
    if (connection.display != nullptr) {
        return true;
    }
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        reason = "no display to open the window on (DISPLAY is not set)";
    } else {
        reason = std::string("cannot open the display '") + name + "'";
    }
    return false;
#endif
}

void openWindow(sf::RenderWindow& okno) {
    okno.create(sf::VideoMode(kWindowWidth, kWindowHeight, kWindowBits), kWindowTitle,
                sf::Style::Close);
    placeOnScreen(okno);  // the library would centre it by the screen's width on both axes
    okno.setFramerateLimit(kFrameRate);
}

}  // namespace driftle
