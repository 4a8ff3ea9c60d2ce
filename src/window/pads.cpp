/*
 * Reads gamepads through the window library and leaves their meaning to the simulation's pad
 * rules. Held arrows are polled from the axes, while button presses come from events, so the two
 * functions do not depend on each other.
 */
#include "window/pads.h"

#include <SFML/Window/Joystick.hpp>

#include "sim/pad.h"

namespace driftle {

HeldKeys readPadArrows() {
    HeldKeys held;
    for (unsigned id = 0; id < sf::Joystick::Count; ++id) {
        if (!sf::Joystick::isConnected(id)) {
            continue;
        }
        PadState pad;
        pad.stickX = sf::Joystick::getAxisPosition(id, sf::Joystick::X);
        pad.stickY = sf::Joystick::getAxisPosition(id, sf::Joystick::Y);
        pad.padX = sf::Joystick::getAxisPosition(id, sf::Joystick::PovX);
        pad.padY = sf::Joystick::getAxisPosition(id, sf::Joystick::PovY);
#ifdef _WIN32
        // Windows' driver reports the hat's up as +100 (Linux's as -100, like the stick's).
        pad.padY = -pad.padY;
#endif
        pad.triggerLeft = sf::Joystick::getAxisPosition(id, sf::Joystick::Z);
        pad.triggerRight = sf::Joystick::getAxisPosition(id, sf::Joystick::R);
        // Pads are joined with or: an arrow counts as held when at least one pad holds it.
        held = held | padArrows(pad);
    }
    return held;
}

// On false the event is left untouched, so the caller can go on and try inputOf with it.
bool padPressOf(const sf::Event& windowEvent, InputEvent& event) {
    if (windowEvent.type != sf::Event::JoystickButtonPressed) {
        return false;
    }
    const Key key = padButtonKey(windowEvent.joystickButton.button);
    if (key == Key::Unknown) {
        return false;
    }
    event = InputEvent::press(key);
    return true;
}

}  // namespace driftle
