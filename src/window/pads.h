// The input of driftle-demo's live sessions (record and race): the window's events, its own
// (resizing, F11) and the gamepads' (sim/pad.h), in the game's terms. The game itself reads no
// pad. A pad's input is handled, and recorded, as the keys it stands for: a button as its key's
// press, an arrow the pad puts down as that arrow's press, as a keyboard presses it; the steering
// reads an arrow as held when the keyboard or a pad holds it.
#pragma once

#include <SFML/Window/Event.hpp>

#include <ostream>

#include "sim/commands.h"
#include "sim/input.h"
#include "window/events.h"
#include "window/screen.h"

namespace driftle {

// The arrows every connected pad holds now (as the window library last read them).
HeldKeys readPadArrows();

// A pad's button press as the key it stands for; false for any other event, or for a button with
// no command.
bool padPressOf(const sf::Event& windowEvent, InputEvent& event);

// What the pads held at the last drain: an arrow put down since is pressed.
struct PadArrows {
    HeldKeys held;
};

// The arrows a pad has put down since `before`, in the order a frame's presses list them.
template <typename Press>
void pressNewArrows(const HeldKeys& before, const HeldKeys& now, Press&& press) {
    const struct {
        bool HeldKeys::*arrow;
        Key key;
    } arrows[] = {{&HeldKeys::left, Key::Left},
                  {&HeldKeys::right, Key::Right},
                  {&HeldKeys::up, Key::Up},
                  {&HeldKeys::down, Key::Down}};
    for (const auto& a : arrows) {
        if (now.*a.arrow && !(before.*a.arrow)) {
            press(InputEvent::press(a.key));
        }
    }
}

// A live session's drain: every pending event of the window, in arrival order, goes to the screen
// (resizing, F11) and, when the game acts on it (a pad's button among them), to `seen` (a
// recording notes it) and to the game's commands; one that ends the game closes the window. Then
// the arrows the pads have put down since the last drain are pressed the same way.
template <typename SeeInput>
void drainSession(Screen& screen, sf::Event& windowEvent, std::ostream& out, PadArrows& pads,
                  SeeInput&& seen) {
    const auto handle = [&](const InputEvent& event) {
        seen(event);
        if (handleInput(event, out)) {
            screen.window.close();
        }
    };
    while (screen.window.pollEvent(windowEvent)) {
        handleScreenEvent(screen, windowEvent);
        InputEvent event;
        if (padPressOf(windowEvent, event) || inputOf(windowEvent, event)) {
            handle(event);
        }
    }
    const HeldKeys now = readPadArrows();
    pressNewArrows(pads.held, now, handle);
    pads.held = now;
}

// A live session's input gathered before its frame decides whether to run: every pending event
// of the window goes to the screen (resizing, F11) and, when the game acts on it (a pad's button
// among them), is appended to `events`; then the arrows the pads have put down since the last
// gather, pressed the same way.
template <typename Events>
void gatherSession(Screen& screen, sf::Event& windowEvent, PadArrows& pads, Events& events) {
    while (screen.window.pollEvent(windowEvent)) {
        handleScreenEvent(screen, windowEvent);
        InputEvent event;
        if (padPressOf(windowEvent, event) || inputOf(windowEvent, event)) {
            events.push_back(event);
        }
    }
    const HeldKeys now = readPadArrows();
    pressNewArrows(pads.held, now, [&](const InputEvent& event) { events.push_back(event); });
    pads.held = now;
}

// The arrows the steering reads in a live session: the keyboard's and the pads'.
inline HeldKeys readSessionKeys(const PadArrows& pads) {
    return readHeldKeys() | pads.held;
}

}  // namespace driftle
