// Plays a demo through the game's own frame function, its recorded events included (so the idle
// marker shows where a player would rest), and saves chosen frames as PNG images: the frames of
// the README's film and its screenshot. After the demo's last frame the game goes on without
// input. Reads the assets from pliki/ in the working directory, like the game; needs an X display.
//
// usage: filmstrip DEMO OUTPUT_DIR FIRST LAST [STEP]
//   saves frames FIRST, FIRST + STEP, ... up to LAST (counted from 1) as frameNNNNN.png, named
//   by the frame's number; STEP is 1 by default.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/frame_driver.h"

namespace {

bool save(const driftle::testing::FrameDriver& game, const std::string& dir, long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame%05ld.png", frame);
    return game.shot().saveToFile(dir + name);
}

long number(const char* text) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' ? n : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc > 6) {
        std::fprintf(stderr, "usage: filmstrip DEMO OUTPUT_DIR FIRST LAST [STEP]\n");
        return 2;
    }
    const std::string dir = argv[2];
    const long first = number(argv[3]);
    const long last = number(argv[4]);
    const long step = argc > 5 ? number(argv[5]) : 1;
    if (first < 1 || last < first || last > 1000000 || step < 1) {
        std::fprintf(stderr, "filmstrip: need 1 <= FIRST <= LAST <= 1000000 and STEP >= 1\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    driftle::Demo demo;
    driftle::DemoError error;
    if (!in || !driftle::readDemo(in, demo, error)) {
        std::fprintf(stderr, "filmstrip: %s:%zu: %s\n", argv[1], error.line,
                     in ? error.reason.c_str() : "cannot open");
        return 1;
    }
    const std::vector<driftle::DemoFrame> frames = driftle::testing::framesOf(demo);
    driftle::testing::FrameDriver game;
    int saved = 0;
    for (long f = 1; f <= last; ++f) {
        if (static_cast<std::size_t>(f) <= frames.size()) {
            game.frame(frames[static_cast<std::size_t>(f - 1)]);
        } else {
            game.frame();
        }
        if (f >= first && (f - first) % step == 0) {
            if (!save(game, dir, f)) {
                std::fprintf(stderr, "filmstrip: could not write into %s\n", dir.c_str());
                return 1;
            }
            ++saved;
        }
        if (game.closed()) {
            break;
        }
    }
    std::printf("%d frames saved; the demo has %zu, %s\n", saved, frames.size(),
                driftle::wygrana != 0 ? "won" : "not won");
    return 0;
}
