// A flight from the start to the goal corner: runs of held arrows, "<keys>*<frames>", where the
// keys are letters of L, R, U, D and "-" means none. Found with the game's own physics by
// `find_route 2000 2` (tools/find_route.cpp); it passes the level's tightest gap, between the
// spikes at (310, 536) and (238, 436), with under two pixels to spare on each side.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "motion.h"

namespace driftle::testing {

// Adjacent literals join into one string, so the space that ends each piece is what separates its
// last run from the first run of the next piece. Without it "D*7" and "-*1" would fuse into
// "D*7-*1", which parseFlight would read as seven frames of D, silently losing a frame and moving
// everything after it one frame earlier.
constexpr const char* kWinningFlight =
    "RU*19 R*1 U*1 L*1 R*1 -*1 D*1 -*1 LU*1 RD*1 U*1 -*1 L*1 -*1 R*1 -*15 D*1 U*1 D*5 -*2 D*7 "
    "-*1 U*1 D*1 -*1 D*3 U*1 -*1 D*2 U*1 D*1 -*2 D*2 U*1 D*3 U*1 -*2 U*2 -*1 D*2 -*2 D*1 -*3 "
    "D*1 -*1 U*1 D*1 -*2 D*2 -*2 D*1 U*1 D*1 U*1 -*2 U*8 -*1 D*1 -*1 U*1 -*1 U*5 D*1 U*1 LU*1 "
    "U*1 LU*1 RU*2 U*5 -*29 L*7 R*1 -*1 L*20 -*1 L*1 R*1 L*2 R*2 -*2 L*1 R*3 -*1 R*3 L*1 R*2 "
    "L*2 -*1 R*2 -*1 R*1 L*2 R*1 L*2 -*2 R*2 L*1 R*4 -*1 R*1 L*1 R*3 -*1 R*1 -*3 L*2 -*1 R*4 "
    "-*1 R*1 -*1 R*9 -*1 L*1 R*2 L*1 -*1 R*1 D*1 -*1 U*1 D*1 -*1 U*1 -*184 L*11 -*2 L*1 -*1 "
    "L*8 -*1 R*2 -*1 R*1 L*1 R*5 L*1 R*1 L*1 -*1 R*1 L*1 R*1 L*4 -*2 L*1 -*1 L*1 -*1 L*2 R*1 "
    "L*1 -*2 R*2 -*1 L*1 -*2 R*1 -*1 R*1 -*1 R*1 L*2 R*1 L*3 -*3 R*3 L*2 R*3 -*2 R*1 -*1 R*1 "
    "L*1 -*1 L*1 -*1 L*3 -*1 R*1 L*2 -*2 L*5 -*1 L*4 -*1 L*6 -*1 R*1 L*5 R*1 L*1 -*17 R*2 -*2 "
    "R*13 -*2 R*6 L*1 R*2 L*3 -*1 R*1 -*1 L*1 R*3 L*3 -*2 R*2 L*2 R*6 L*1 -*1 L*2 R*1 L*3 R*2 "
    "-*1 L*2 R*1 L*1 R*6 -*1 L*4 R*1 -*1 R*2 L*1 R*1 -*2 L*1 -*1 L*1 R*1 L*1 -*2 L*4 -*1 L*1 "
    "-*1 R*2 -*1 L*1 -*1 R*2 L*2 -*1 L*1 R*1 L*9 -*1 R*8 -*1 R*1 -*1 L*1 -*1 R*1 -*2 L*1 R*1 "
    "-*1 R*4 L*1 R*2 L*1 R*1 L*1 R*1 L*1 -*1 R*1 -*1 R*1 L*2 R*1 L*1 -*1 R*1 L*1 R*1 L*1 R*1 "
    "L*2 -*2 R*2 -*1 L*1 R*1 L*1 R*1 L*1 -*1 L*2 R*2 L*3 R*1 L*3 -*1 R*1 -*1 R*1 -*1 R*2 L*3 "
    "-*3 R*1 L*1 R*1 -*4 L*1 -*1 R*2 -*2 L*2 -*2 R*1 L*1 R*3 L*2 -*1 R*1 L*2 R*1 L*1 R*2 -*1 "
    "L*9 R*2 -*1 L*1 R*3 L*1 -*1 L*3 R*1 -*1 L*13 R*1 L*1 -*45 R*1 L*1 R*1 L*1 R*1 L*1 R*1 L*1 "
    "R*1 L*1 R*1 L*1 -*32 R*11 -*2 R*4 -*1 L*12 R*1 -*2 L*3 R*1 L*2 -*3 D*31 -*1 U*23 -*1 U*8 "
    "-*20 D*1 U*1 D*8 U*1 -*1 D*12 -*2 U*14 D*1 -*1 U*5 -*1 U*1 -*38 R*17 L*1 R*1 L*1 R*3 L*3 "
    "-*2 R*2 -*1 R*5 -*1 R*11 -*3 L*1 R*5 -*1 R*2 -*119 D*6 -*1 D*3 -*1 D*1 -*2 D*8 -*1 U*1 "
    "-*2 U*1 D*1 -*1 D*2 U*3 -*1 U*1 -*1 D*5 -*2 D*1 U*1 D*2 -*1 U*2 D*1 U*1 -*1 U*1 D*1 -*1 "
    "U*1 -*1 U*1 -*1 U*2 D*1 U*2 -*1 D*3 U*2 -*1 D*4 U*1 D*1 U*1 -*1 D*1 U*1 D*1 -*4 D*1 -*2 "
    "U*1 -*2 D*2 -*1 D*1 U*1 D*2 U*1 D*1 U*1 D*1 U*5 -*2 D*1 U*4 D*2 U*1 D*1 U*1 D*3 -*2 U*4 "
    "D*1 U*1 -*2 U*1 -*2 U*1 -*2 D*1 -*1 D*3 -*1 D*1 U*1 -*2 D*2 U*4 -*3 D*1 U*1 -*1 U*1 -*1 "
    "U*1 D*4 U*1 D*1 U*2 D*1 -*3 D*1 -*2 D*2 U*1 D*2 -*2 U*1 -*1 D*1 -*2 D*2 U*2 D*2 U*2 -*3 "
    "U*2 -*4 U*3 D*3 -*1 D*1 -*2 U*2 -*3 D*2 U*2 D*1 -*4 D*1 U*1 D*2 U*1 -*1 U*1 D*2 U*1 D*1 "
    "U*1 -*1 D*1 -*1 D*5 -*1 U*1 D*3 U*1 D*1 U*1 -*2 D*1 U*1 D*2 -*1 U*1 D*1 -*1 U*4 -*1 U*2 "
    "D*1 U*1 D*1 -*1 D*1 U*3 -*2 U*3 -*1 U*1 D*1 U*1 -*1 U*1 -*1 U*3 -*1 U*1 D*1 U*2 D*1 U*1 "
    "-*1 U*1 -*2 D*1 U*1 D*1 -*1 D*1 U*2 -*1 U*2 D*1 -*2 D*2 U*1 -*1 U*4 D*1 U*2 D*4 -*3 U*1 "
    "D*2 U*3 D*1 -*1 D*1 -*1 U*1 -*1 U*3 -*1 U*3 D*1 R*1 ";

// One entry of held keys per frame.
inline std::vector<HeldKeys> parseFlight(const std::string& text) {
    std::vector<HeldKeys> frames;
    std::istringstream in(text);
    std::string run;
    // Extraction splits on whitespace of any length, so the blank that ends the flight adds no
    // empty run, and an empty text gives an empty vector.
    while (in >> run) {
        // The first star parts keys from count: "RU*19" gives "RU" and "19". With no star, find
        // returns npos and star + 1 wraps to 0, so stoi gets the whole run and throws
        // std::invalid_argument if it starts with a letter.
        const std::size_t star = run.find('*');
        const std::string keys = run.substr(0, star);
        const int count = std::stoi(run.substr(star + 1));
        HeldKeys held;
        // Each direction is looked up by itself, so the order of the letters does not matter and
        // "-" leaves all four false.
        held.left = keys.find('L') != std::string::npos;
        held.right = keys.find('R') != std::string::npos;
        held.up = keys.find('U') != std::string::npos;
        held.down = keys.find('D') != std::string::npos;
        // A run becomes that many equal entries, so an index into the result is a frame number
        // counted from 0: "RU*19 R*1" fills 0 to 18 with right and up, then 19 with right alone.
        // The count must not be negative, as insert takes it as an unsigned size.
        frames.insert(frames.end(), count, held);
    }
    return frames;
}

}  // namespace driftle::testing
