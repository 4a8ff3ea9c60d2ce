// Puts events in a window's queue through the X server, as a keyboard or a window manager would:
// sent over a connection of its own. The X headers stay in x_events.cpp, away from the names they
// would clash with.
#pragma once

namespace driftle::testing {

class XEventSender {
public:
    // `window` is the window's system handle.
    explicit XEventSender(unsigned long window);
    ~XEventSender();
    XEventSender(const XEventSender&) = delete;
    XEventSender& operator=(const XEventSender&) = delete;

    bool connected() const { return display_ != nullptr; }

    // A key press of the key with this X name ("d", "Escape"), with Control or Shift held if asked.
    void key(const char* name, bool control = false, bool shift = false);
    // The window manager's close request.
    void close();
    // Waits until the server has handled everything sent, and gives it time to pass it on.
    void deliver();

private:
    void* display_;
    unsigned long window_;
};

}  // namespace driftle::testing
