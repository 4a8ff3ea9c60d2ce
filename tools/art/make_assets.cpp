// Paints the game's images: the two background layers, the spike texture, the idle marker and the
// desktop icon; the level's key legend is set in the game's own font.
//
// usage: make_assets OUTPUT_DIR FONT [ICON_PATH]
#include <cstdio>
#include <string>

#include "art.h"
#include "sim/spikes.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: make_assets OUTPUT_DIR FONT [ICON_PATH]\n");
        return 2;
    }
    // The spike field of the level, for the near layer's kill discs and the marks around them.
    driftle::wall();
    art::Font font;
    std::string error;
    if (!font.open(argv[2], error)) {
        std::fprintf(stderr, "make_assets: %s\n", error.c_str());
        return 1;
    }
    const std::string dir = argv[1];
    bool ok = art::paintNearLayer(dir + "/tlo1.png", font) &&
              art::paintFarLayer(dir + "/tlo2.png") && art::paintSpike(dir + "/claw.png") &&
              art::paintIdle(dir + "/bezczynny.png");
    if (ok && argc > 3) {
        ok = art::paintIcon(argv[3]);
    }
    if (!ok) {
        std::fprintf(stderr, "make_assets: could not write the images\n");
        return 1;
    }
    return 0;
}
