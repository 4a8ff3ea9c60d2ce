// Writes an hour of random play as a demo file (216,000 frames), for timing `driftle-demo check`.
// usage: hour_demo FILE
#include <fstream>
#include <iostream>

#include "hour_demo.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hour_demo FILE" << std::endl;
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    if (!driftle::writeDemo(out, driftle::bench::hourOfPlay()) || !out.flush()) {
        std::cerr << "hour_demo: " << argv[1] << " cannot be written" << std::endl;
        return 1;
    }
    return 0;
}
