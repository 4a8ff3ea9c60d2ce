/*
 * Sends hand-made key presses and close requests to a window given by its handle. The constructor
 * opens the connection, and key and close put events on it. A call to deliver should follow them,
 * since XSendEvent may leave its request in the client's buffer until a flush or sync.
 */
#include "x_events.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace driftle::testing {

namespace {
Display* display(void* d) {
    return static_cast<Display*>(d);
}
}  // namespace

XEventSender::XEventSender(unsigned long window)
    : display_(XOpenDisplay(nullptr)), window_(window) {}

XEventSender::~XEventSender() {
    if (display_ != nullptr) {
        XCloseDisplay(display(display_));
    }
}

void XEventSender::key(const char* name, bool control, bool shift) {
    Display* d = display(display_);
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.display = d;
    event.xkey.window = window_;
    event.xkey.root = DefaultRootWindow(d);
    event.xkey.state = (control ? ControlMask : 0U) | (shift ? ShiftMask : 0U);
    event.xkey.keycode = XKeysymToKeycode(d, XStringToKeysym(name));
    event.xkey.same_screen = True;
    XSendEvent(d, window_, False, KeyPressMask, &event);
}

void XEventSender::close() {
    Display* d = display(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty mask the server sends the event to the client that created the window,
    // whatever events that client has selected.
    XSendEvent(d, window_, False, NoEventMask, &event);
}

void XEventSender::deliver() {
    XSync(display(display_), False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace driftle::testing
