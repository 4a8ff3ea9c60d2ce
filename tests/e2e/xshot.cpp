// Looks at a window on the X server the way a player would: saves a screenshot of it, or counts
// the pixels of a kind of colour in a rectangle of it.
//
// usage: xshot WINDOW save OUT.png
//        xshot WINDOW count X Y W H KIND     (KIND: yellow, red, blue, magenta, light)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <SFML/Graphics/Image.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isKind(const sf::Color& c, const std::string& kind) {
    if (kind == "yellow") {
        return c.r > 200 && c.g > 200 && c.b < 90;
    }
    if (kind == "red") {
        return c.r > 150 && c.g < 120 && c.b < 110;
    }
    if (kind == "blue") {
        return c.b > c.r + 50 && c.b > 120;
    }
    if (kind == "magenta") {  // the ghost of driftle-demo race
        return c.r > 200 && c.b > 200 && c.g < 120;
    }
    if (kind == "light") {
        return c.r > 140 && c.g > 140 && c.b > 140;
    }
    std::fprintf(stderr, "xshot: unknown colour kind %s\n", kind.c_str());
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: xshot WINDOW save OUT.png | xshot WINDOW count X Y W H KIND\n"
                     "       xshot WINDOW blocks PICTURE.png X Y N\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xshot: cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "xshot: no such window\n");
        return 1;
    }
    const unsigned w = static_cast<unsigned>(attributes.width);
    const unsigned h = static_cast<unsigned>(attributes.height);
    XImage* shot = XGetImage(display, window, 0, 0, w, h, AllPlanes, ZPixmap);
    if (!shot) {
        std::fprintf(stderr, "xshot: cannot read the window\n");
        return 1;
    }
    sf::Image image;
    image.create(w, h);
    for (unsigned y = 0; y < h; ++y) {
        for (unsigned x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(shot, static_cast<int>(x), static_cast<int>(y));
            image.setPixel(x, y,
                           sf::Color(static_cast<sf::Uint8>((p & shot->red_mask) >> 16),
                                     static_cast<sf::Uint8>((p & shot->green_mask) >> 8),
                                     static_cast<sf::Uint8>(p & shot->blue_mask)));
        }
    }
    XDestroyImage(shot);
    XCloseDisplay(display);

    const std::string mode = argv[2];
    if (mode == "save") {
        return image.saveToFile(argv[3]) ? 0 : 1;
    }
    if (mode == "count" && argc == 8) {
        const int x0 = std::atoi(argv[3]);
        const int y0 = std::atoi(argv[4]);
        const int rw = std::atoi(argv[5]);
        const int rh = std::atoi(argv[6]);
        int count = 0;
        for (int y = y0; y < y0 + rh; ++y) {
            for (int x = x0; x < x0 + rw; ++x) {
                if (x >= 0 && y >= 0 && x < static_cast<int>(w) && y < static_cast<int>(h) &&
                    isKind(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                           argv[7])) {
                    ++count;
                }
            }
        }
        std::printf("%d\n", count);
        return 0;
    }
    if (mode == "blocks" && argc == 7) {
        // The picture shown at scale N with its top left corner at (X, Y): how many of its pixels
        // are not an N by N block of their colour there, and how many of the window's pixels
        // outside it are not black.
        sf::Image picture;
        if (!picture.loadFromFile(argv[3])) {
            return 1;
        }
        const int x0 = std::atoi(argv[4]);
        const int y0 = std::atoi(argv[5]);
        const int n = std::atoi(argv[6]);
        const sf::Vector2u size = picture.getSize();
        int mismatched = 0;
        int outside = 0;
        for (unsigned y = 0; y < h; ++y) {
            for (unsigned x = 0; x < w; ++x) {
                const int px = (static_cast<int>(x) - x0) / n;
                const int py = (static_cast<int>(y) - y0) / n;
                const bool in = static_cast<int>(x) >= x0 && static_cast<int>(y) >= y0 &&
                                px < static_cast<int>(size.x) && py < static_cast<int>(size.y);
                const sf::Color c = image.getPixel(x, y);
                if (!in) {
                    outside += c != sf::Color::Black ? 1 : 0;
                } else if (c !=
                           picture.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py))) {
                    ++mismatched;
                }
            }
        }
        std::printf("%d %d\n", mismatched, outside);
        return 0;
    }
    std::fprintf(stderr, "xshot: bad arguments\n");
    return 2;
}
