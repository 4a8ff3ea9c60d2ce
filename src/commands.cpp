#include "commands.h"

#include "state.h"

namespace driftle {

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

bool runKeyCommand(sf::Keyboard::Key key, std::ostream& out) {
    switch (key) {
        case sf::Keyboard::Escape:
            return true;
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
            break;
    }
    return false;
}

bool handleEvent(const sf::Event& zdarzenie, std::ostream& out) {
    switch (zdarzenie.type) {
        case sf::Event::Closed:
            return true;
        case sf::Event::KeyPressed:
            bezczynny = 0;
            return runKeyCommand(zdarzenie.key.code, out);
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseMoved:
            bezczynny = 0;
            break;
        default:
            break;
    }
    return false;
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
