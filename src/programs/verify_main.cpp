// driftle-verify: replays one demo sent to the records service, read on standard input, and
// prints the verdict (src/records/verify.h). driftle-records starts it for every submission; it
// is not meant to be run by hand.
#include <string>

#include "records/verify.h"

int main(int argc, char** argv) {
    const std::string limit = argc == 2 ? argv[1] : "";
    if (limit.empty() || limit.size() > 9 ||
        limit.find_first_not_of("0123456789") != std::string::npos) {
        return 2;
    }
    return driftle::records::verifyChildMain(std::stoul(limit));
}
