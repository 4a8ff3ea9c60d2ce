// driftle-demo: records a run of the game, plays it back exactly, checks it without a window and
// times the drawing with it.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "programs/demo_program.h"

int main(int argc, char** argv) {
    // As in the game: a console reader that goes away must not end the program.
    driftle::platform::ignoreBrokenPipe();
    return driftle::runDemoProgram(std::vector<std::string>(argv + 1, argv + argc));
}
