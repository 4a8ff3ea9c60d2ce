#include "demo.h"

#include "commands.h"
#include "simulation.h"
#include "state.h"

namespace driftle {

void recordEvent(const sf::Event& zdarzenie, DemoFrame& frame) {
    InputEvent event;
    if (!inputOf(zdarzenie, event)) {
        return;
    }
    const bool repeat = event.kind != InputEvent::KeyPress && event.kind != InputEvent::Close &&
                        !frame.events.empty() && frame.events.back() == event;
    if (!repeat) {
        frame.events.push_back(event);
    }
}

void handleRecorded(const DemoFrame& frame, std::ostream& out) {
    for (const InputEvent& event : frame.events) {
        // A close or Escape ends the game after this frame, which is the demo's last.
        (void)handleInput(event, out);
    }
}

CheckResult simulateDemo(const Demo& demo, std::ostream& out) {
    CheckResult result;
    for (const DemoRun& run : demo.runs()) {
        for (std::uint32_t n = 0; n < run.count; ++n) {
            ++result.frames;
            if (simulateFrame([&] { handleRecorded(run.frame, out); }, run.frame.held)) {
                ++result.restarts;
            }
            if (wygrana != 0 && result.won == 0) {
                result.won = result.frames;
            }
        }
    }
    return result;
}

void printCheck(std::ostream& out, const CheckResult& result) {
    out << "frames " << result.frames << '\n';
    out << "restarts " << result.restarts << '\n';
    out << "won ";
    if (result.won == 0) {
        out << "-";
    } else {
        out << result.won;
    }
    out << '\n';
    out << "final ";
    printCoordinates(out);
}

}  // namespace driftle
