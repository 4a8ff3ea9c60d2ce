// The demo reader on arbitrary bytes: it must never crash, and what it accepts must come back
// unchanged when written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "sim/demo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    driftle::Demo demo;
    driftle::DemoError error;
    if (!driftle::readDemo(in, demo, error)) {
        // A refusal names a line of the input and a reason.
        if (error.line == 0 || error.reason.empty()) {
            std::abort();
        }
        return 0;
    }
    std::ostringstream out;
    if (!driftle::writeDemo(out, demo)) {
        std::abort();
    }
    std::istringstream again(out.str());
    driftle::Demo copy;
    if (!driftle::readDemo(again, copy, error) || copy.frames() != demo.frames() ||
        copy.events() != demo.events() || copy.runs().size() != demo.runs().size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < demo.runs().size(); ++i) {
        if (copy.runs()[i].count != demo.runs()[i].count ||
            copy.runs()[i].frame != demo.runs()[i].frame) {
            std::abort();
        }
    }
    return 0;
}
