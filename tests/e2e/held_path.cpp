// Prints the coordinate line of every frame of a run in which one arrow is held from the start,
// computed by the game's own frame (without drawing) in this build: line N is what D shows after
// N frames. The end-to-end test of a held arrow checks the real game's D lines against it.
//
// usage: held_path left|right|up|down FRAMES
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "sim/commands.h"
#include "sim/tick.h"

int main(int argc, char** argv) {
    namespace game = driftle;
    if (argc != 3) {
        std::fprintf(stderr, "usage: held_path left|right|up|down FRAMES\n");
        return 2;
    }
    const std::string arrow = argv[1];
    game::HeldKeys keys;
    keys.left = arrow == "left";
    keys.right = arrow == "right";
    keys.up = arrow == "up";
    keys.down = arrow == "down";
    const long frames = std::strtol(argv[2], nullptr, 10);
    if (!(keys.left || keys.right || keys.up || keys.down) || frames < 0 || frames > 100000) {
        std::fprintf(stderr, "held_path: an arrow and at most 100000 frames\n");
        return 2;
    }
    game::startState();
    game::printCoordinates(std::cout);
    for (long f = 0; f < frames; ++f) {
        game::simulateFrame([] {}, keys);
        game::printCoordinates(std::cout);
    }
    return 0;
}
