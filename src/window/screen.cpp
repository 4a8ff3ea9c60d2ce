#include "window/screen.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>

#include "sim/state.h"
#include "window/frame.h"

namespace driftle {

namespace {

// The window as it stands: its scale, the picture's place in it, and how it is drawn.
void fit(Screen& screen) {
    const sf::Vector2u size = screen.okno.getSize();
    screen.scale = scaleFor(size.x, size.y);
    screen.origin = {
        (static_cast<int>(size.x) - static_cast<int>(kWindowWidth * screen.scale)) / 2,
        (static_cast<int>(size.y) - static_cast<int>(kWindowHeight * screen.scale)) / 2};
    // In a window of the picture's own size the picture is drawn straight into it, as the game
    // draws; in any other, into the canvas texture upside down, so that its pixels are those the
    // window would show (the window's rows are laid out the other way up from a texture's).
    screen.direct = size == sf::Vector2u(kWindowWidth, kWindowHeight);
    if (screen.direct) {
        screen.okno.setView(sf::View(sf::FloatRect(0, 0, kWindowWidth, kWindowHeight)));
        return;
    }
    screen.okno.setView(sf::View(sf::FloatRect(0, 0, size.x, size.y)));
    sf::View upsideDown(sf::FloatRect(0, 0, kWindowWidth, kWindowHeight));
    upsideDown.setSize(kWindowWidth, -static_cast<float>(kWindowHeight));
    screen.picture.setView(upsideDown);
}

// (Re)creates the window, windowed or fullscreen, with the game's title and pace.
void create(Screen& screen) {
    if (screen.fullscreen) {
        screen.okno.create(sf::VideoMode::getDesktopMode(), kWindowTitle, sf::Style::Fullscreen);
    } else {
        screen.okno.create(sf::VideoMode(kWindowWidth, kWindowHeight, kWindowBits), kWindowTitle,
                           sf::Style::Default);
    }
    if (screen.unlimited) {
        screen.okno.setVerticalSyncEnabled(false);
        screen.okno.setFramerateLimit(0);
    } else {
        screen.okno.setFramerateLimit(kFrameRate);
    }
    fit(screen);
}

}  // namespace

void openScreen(Screen& screen) {
    screen.fullscreen = false;
    if (!screen.picture.create(kWindowWidth, kWindowHeight)) {
        return;  // no canvas, no window: the session says the window could not be opened
    }
    create(screen);
}

unsigned scaleFor(unsigned width, unsigned height) {
    const unsigned across = width / kWindowWidth;
    const unsigned down = height / kWindowHeight;
    const unsigned scale = across < down ? across : down;
    return scale > 0 ? scale : 1;
}

sf::RenderTarget& canvas(Screen& screen) {
    if (screen.direct) {
        return screen.okno;
    }
    return screen.picture;
}

void present(Screen& screen) {
    if (screen.direct) {
        screen.okno.display();
        return;
    }
    screen.picture.display();
    sf::Sprite shown(screen.picture.getTexture(),
                     sf::IntRect(0, kWindowHeight, kWindowWidth, -static_cast<int>(kWindowHeight)));
    shown.setScale(static_cast<float>(screen.scale), static_cast<float>(screen.scale));
    shown.setPosition(static_cast<float>(screen.origin.x), static_cast<float>(screen.origin.y));
    screen.okno.clear(sf::Color::Black);
    screen.okno.draw(shown);
    screen.okno.display();
}

void handleScreenEvent(Screen& screen, const sf::Event& zdarzenie) {
    if (zdarzenie.type == sf::Event::Resized) {
        fit(screen);
    } else if (zdarzenie.type == sf::Event::KeyPressed && zdarzenie.key.code == sf::Keyboard::F11) {
        screen.fullscreen = !screen.fullscreen;
        create(screen);
    }
}

}  // namespace driftle
