// driftle-demo built without the window library (DRIFTLE_WINDOW=OFF): the commands that need a
// window say so; check, which needs none, works as in every build.
#include "programs/sessions.h"
#include "trial/demo_files.h"

namespace driftle {

namespace {

int noWindow(const std::string& command) {
    return fail(command +
                " needs a window, and this driftle-demo was built without the window "
                "library: only check works");
}

}  // namespace

int recordSession(const std::string&, bool) {
    return noWindow("record");
}

int playDemo(const std::string&) {
    return noWindow("play");
}

int benchDemo(const std::string&) {
    return noWindow("bench");
}

int raceSession(const std::string&) {
    return noWindow("race");
}

}  // namespace driftle
