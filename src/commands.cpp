/*
 * Turns window events into game input and applies that input to the process-wide run state.
 * inputOf translates an SFML event, handleInput applies the result and passes key presses to
 * runKeyCommand, and handleEvent chains the two. Recorded input enters at handleInput, so playback
 * runs the same commands as live play. Held arrows bypass this path, since readHeldKeys polls the
 * keyboard directly.
 */
#include "commands.h"

#include "state.h"

namespace driftle {

// handleInput casts a stored key number straight to sf::Keyboard::Key, so a different numbering
// would run the wrong command.
static_assert(kKeyCodes == sf::Keyboard::KeyCount, "input numbers keys as SFML 2.5 does");
static_assert(kEscapeKey == sf::Keyboard::Escape, "input numbers keys as SFML 2.5 does");

void printCoordinates(std::ostream& out) {
    const float a = xt;
    const float b = yt;
    const float c = x;
    const float d = y;
    out << a << "  " << b << "  " << c << "  " << d << std::endl;
}

void saveSnapshot() {
    sx = x;
    sy = y;
    sxt = xt;
    syt = yt;
    s_czas = czas;
    s_vx = vx;
    s_vy = vy;
}

// Clears the win flag, which saveSnapshot does not store, so a loaded run counts as not yet won. v
// and pause are not stored either and keep their current values.
void loadSnapshot() {
    x = sx;
    y = sy;
    xt = sxt;
    yt = syt;
    czas = s_czas;
    vx = s_vx;
    vy = s_vy;
    wygrana = 0;
}

void runKeyCommand(sf::Keyboard::Key key, std::ostream& out) {
    switch (key) {
        case sf::Keyboard::P:
            pause = !pause;
            break;
        case sf::Keyboard::D:
            printCoordinates(out);
            break;
        case sf::Keyboard::R:
            reset();
            break;
        case sf::Keyboard::S:
            saveSnapshot();
            break;
        case sf::Keyboard::L:
            loadSnapshot();
            break;
        case sf::Keyboard::V:
            v = (v == kSlowCap) ? kFastCap : kSlowCap;
            break;
        default:
            break;  // Escape among them: it closes the window (InputEvent::endsGame)
    }
}

bool inputOf(const sf::Event& zdarzenie, InputEvent& event) {
    event.key = 0;
    switch (zdarzenie.type) {
        case sf::Event::KeyPressed:
            event.kind = InputEvent::KeyPress;
            // The range is tested before narrowing to eight bits: a code of 200 would otherwise
            // wrap to -56, but here it becomes Unknown, -1.
            event.key = zdarzenie.key.code >= sf::Keyboard::Unknown &&
                                zdarzenie.key.code < sf::Keyboard::KeyCount
                            ? static_cast<std::int8_t>(zdarzenie.key.code)
                            : static_cast<std::int8_t>(sf::Keyboard::Unknown);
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

bool handleInput(const InputEvent& event, std::ostream& out) {
    if (event.kind != InputEvent::Close) {
        bezczynny = 0;  // a key, a mouse button or a mouse movement: the player is there
    }
    if (event.kind == InputEvent::KeyPress) {
        runKeyCommand(static_cast<sf::Keyboard::Key>(event.key), out);
    }
    return event.endsGame();
}

bool handleEvent(const sf::Event& zdarzenie, std::ostream& out) {
    InputEvent event;
    // An ignored event stops at the first test, so it leaves bezczynny alone and returns false.
    return inputOf(zdarzenie, event) && handleInput(event, out);
}

HeldKeys readHeldKeys() {
    HeldKeys keys;
    keys.left = sf::Keyboard::isKeyPressed(sf::Keyboard::Left);
    keys.right = sf::Keyboard::isKeyPressed(sf::Keyboard::Right);
    keys.up = sf::Keyboard::isKeyPressed(sf::Keyboard::Up);
    keys.down = sf::Keyboard::isKeyPressed(sf::Keyboard::Down);
    return keys;
}

}  // namespace driftle
