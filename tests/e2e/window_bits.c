/* Prints the bits per pixel of a window's colour buffer: the buffer size of the GLX visual the
 * window was made with (red, green, blue and alpha together).
 * usage: window_bits WINDOW_ID */
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: window_bits WINDOW_ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "window_bits: cannot open the display\n");
        return 1;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        fprintf(stderr, "window_bits: no such window\n");
        return 1;
    }
    XVisualInfo wanted;
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    int bits = 0;
    if (!info || count < 1 || glXGetConfig(display, info, GLX_BUFFER_SIZE, &bits) != 0) {
        fprintf(stderr, "window_bits: the window's visual has no GLX configuration\n");
        return 1;
    }
    printf("%d\n", bits);
    XFree(info);
    XCloseDisplay(display);
    return 0;
}
