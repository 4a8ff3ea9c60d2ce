#include "demo.h"

#include <SFML/Window/Keyboard.hpp>

#include <iostream>

#include "commands.h"
#include "frame.h"
#include "state.h"

namespace driftle {

static_assert(kDemoKeyCodes == sf::Keyboard::KeyCount, "a demo numbers keys as SFML 2.5 does");
static_assert(kDemoEscapeCode == sf::Keyboard::Escape, "a demo numbers keys as SFML 2.5 does");

HeldKeys heldKeysOf(const DemoFrame& frame) {
    HeldKeys keys;
    keys.left = frame.left;
    keys.right = frame.right;
    keys.up = frame.up;
    keys.down = frame.down;
    return keys;
}

void setHeldKeys(DemoFrame& frame, const HeldKeys& keys) {
    frame.left = keys.left;
    frame.right = keys.right;
    frame.up = keys.up;
    frame.down = keys.down;
}

bool demoEventOf(const sf::Event& zdarzenie, DemoEvent& event) {
    event.key = 0;
    switch (zdarzenie.type) {
        case sf::Event::KeyPressed:
            event.kind = DemoEvent::KeyPress;
            // Codes outside the library's range do what Unknown does: nothing but waking.
            event.key = zdarzenie.key.code >= sf::Keyboard::Unknown &&
                                zdarzenie.key.code < sf::Keyboard::KeyCount
                            ? static_cast<std::int8_t>(zdarzenie.key.code)
                            : static_cast<std::int8_t>(sf::Keyboard::Unknown);
            return true;
        case sf::Event::MouseMoved:
            event.kind = DemoEvent::MouseMove;
            return true;
        case sf::Event::MouseButtonPressed:
            event.kind = DemoEvent::MouseButton;
            return true;
        case sf::Event::Closed:
            event.kind = DemoEvent::Close;
            return true;
        default:
            return false;
    }
}

sf::Event eventOf(const DemoEvent& event) {
    sf::Event zdarzenie{};
    switch (event.kind) {
        case DemoEvent::KeyPress:
            zdarzenie.type = sf::Event::KeyPressed;
            zdarzenie.key.code = static_cast<sf::Keyboard::Key>(event.key);
            break;
        case DemoEvent::MouseMove:
            zdarzenie.type = sf::Event::MouseMoved;
            break;
        case DemoEvent::MouseButton:
            zdarzenie.type = sf::Event::MouseButtonPressed;
            break;
        case DemoEvent::Close:
            zdarzenie.type = sf::Event::Closed;
            break;
    }
    return zdarzenie;
}

void recordEvent(const sf::Event& zdarzenie, DemoFrame& frame) {
    DemoEvent event;
    if (!demoEventOf(zdarzenie, event)) {
        return;
    }
    const bool repeat = event.kind != DemoEvent::KeyPress && event.kind != DemoEvent::Close &&
                        !frame.events.empty() && frame.events.back() == event;
    if (!repeat) {
        frame.events.push_back(event);
    }
}

void handleRecorded(const DemoFrame& frame, std::ostream& out) {
    for (const DemoEvent& event : frame.events) {
        // A close or Escape ends the game after this frame, which is the demo's last.
        (void)handleEvent(eventOf(event), out);
    }
}

CheckResult simulateDemo(const Demo& demo, std::ostream& out) {
    CheckResult result;
    for (const DemoRun& run : demo.runs()) {
        const HeldKeys keys = heldKeysOf(run.frame);
        for (std::uint32_t n = 0; n < run.count; ++n) {
            ++result.frames;
            if (simulateFrame([&] { handleRecorded(run.frame, out); }, keys)) {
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
