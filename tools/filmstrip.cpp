// Plays the recorded winning flight through the game's own frame function and saves every few
// frames as a PNG image, from the start pad to the goal: the frames of docs/flight.gif.
// Reads the assets from pliki/ in the working directory, like the game; needs an X display.
//
// usage: filmstrip OUTPUT_DIR [STEP]   (STEP frames apart, 1 to 600; 6 by default)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_driver.h"

namespace {

bool save(const driftle::testing::FrameDriver& game, const std::string& dir, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame%05d.png", index);
    return game.shot().saveToFile(dir + name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: filmstrip OUTPUT_DIR [STEP]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int step = argc > 2 ? std::atoi(argv[2]) : 6;
    if (step < 1 || step > 600) {
        std::fprintf(stderr, "filmstrip: STEP must be 1 to 600\n");
        return 2;
    }
    driftle::DemoError error;
    const std::vector<driftle::DemoFrame> flight =
        driftle::testing::framesOf(driftle::testing::shippedDemo("winning-flight", error));
    driftle::testing::FrameDriver game;
    int saved = 0;
    // The first frame shows the start pad; the goal text follows the last one, so a second of
    // frames after the goal closes the film.
    const int total = static_cast<int>(flight.size()) + 60;
    for (int f = 0; f < total; ++f) {
        game.frame(f < static_cast<int>(flight.size()) ? flight[static_cast<std::size_t>(f)]
                                                       : driftle::DemoFrame{});
        if (f % step == 0 || f == total - 1) {
            if (!save(game, dir, saved++)) {
                std::fprintf(stderr, "filmstrip: could not write into %s\n", dir.c_str());
                return 1;
            }
        }
    }
    std::printf("%d frames of %d saved\n", saved, total);
    return driftle::wygrana != 0 ? 0 : 1;
}
