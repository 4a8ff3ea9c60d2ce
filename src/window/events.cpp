/*
 * Translates the window library's events and live keyboard into the game's input types. A key code
 * keeps its number on the way, which is only right because the compile-time checks here tie the
 * two numberings together. An event is translated first and reaches the game's commands only if
 * its kind is one the game acts on.
 */
#include "window/events.h"

namespace driftle {

namespace {

// A demo stores key codes as numbers: the game's and the window library's must agree.
constexpr bool sameCode(Key key, sf::Keyboard::Key code) {
    return static_cast<int>(key) == static_cast<int>(code);
}
static_assert(kKeyCodes == sf::Keyboard::KeyCount, "keys are numbered as SFML 2.5 numbers them");
// An equal count would not notice two keys that had swapped numbers, so these are compared one by
// one.
static_assert(sameCode(Key::Unknown, sf::Keyboard::Unknown) && sameCode(Key::D, sf::Keyboard::D) &&
                  sameCode(Key::L, sf::Keyboard::L) && sameCode(Key::P, sf::Keyboard::P) &&
                  sameCode(Key::R, sf::Keyboard::R) && sameCode(Key::S, sf::Keyboard::S) &&
                  sameCode(Key::V, sf::Keyboard::V) &&
                  sameCode(Key::Escape, sf::Keyboard::Escape) &&
                  sameCode(Key::Space, sf::Keyboard::Space) &&
                  sameCode(Key::Left, sf::Keyboard::Left) &&
                  sameCode(Key::Right, sf::Keyboard::Right) &&
                  sameCode(Key::Up, sf::Keyboard::Up) && sameCode(Key::Down, sf::Keyboard::Down) &&
                  sameCode(Key::F11, sf::Keyboard::F11),
              "keys are numbered as SFML 2.5 numbers them");

}  // namespace

Key keyOf(sf::Keyboard::Key code) {
    // Unknown is -1 and passes the lower bound as itself; KeyCount is one past the last key and
    // becomes Unknown.
    return code >= sf::Keyboard::Unknown && code < sf::Keyboard::KeyCount ? static_cast<Key>(code)
                                                                          : Key::Unknown;
}

bool inputOf(const sf::Event& zdarzenie, InputEvent& event) {
    // The mouse and close cases set only the kind, so a key left from an earlier use of the event
    // is cleared here, even when the result is false.
    event.key = 0;
    switch (zdarzenie.type) {
        case sf::Event::KeyPressed:
            event = InputEvent::press(keyOf(zdarzenie.key.code));
            return true;
        case sf::Event::MouseMoved:
            event.kind = InputEvent::MouseMove;
            return true;
        case sf::Event::MouseButtonPressed:
            event.kind = InputEvent::MouseButton;
            return true;
        case sf::Event::Closed:
            event.kind = InputEvent::Close;
            return true;
        default:
            return false;
    }
}

// Asks for the state at this moment, not for events: an arrow tapped and let go between two calls
// is missed here, though its press still arrives as an event.
HeldKeys readHeldKeys() {
    HeldKeys keys;
    keys.left = sf::Keyboard::isKeyPressed(sf::Keyboard::Left);
    keys.right = sf::Keyboard::isKeyPressed(sf::Keyboard::Right);
    keys.up = sf::Keyboard::isKeyPressed(sf::Keyboard::Up);
    keys.down = sf::Keyboard::isKeyPressed(sf::Keyboard::Down);
    return keys;
}

bool handleEvent(const sf::Event& zdarzenie, std::ostream& out) {
    InputEvent event;
    // An ignored event stops at the first test, so handleInput never sees the half-filled event
    // and the result is false.
    return inputOf(zdarzenie, event) && handleInput(event, out);
}

}  // namespace driftle
