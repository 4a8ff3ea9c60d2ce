#include "window/screen.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>

#include "sim/state.h"
#include "window/frame.h"
#include "window/placement.h"

namespace driftle {

namespace {

// The window as it stands: its scale, the picture's place in it, and how it is drawn.
void fit(Screen& screen) {
    const sf::Vector2u size = screen.window.getSize();
    screen.scale = scaleFor(size.x, size.y);
    screen.origin = {
        (static_cast<int>(size.x) - static_cast<int>(kWindowWidth * screen.scale)) / 2,
        (static_cast<int>(size.y) - static_cast<int>(kWindowHeight * screen.scale)) / 2};
    screen.windowView.reset(sf::FloatRect(0, 0, size.x, size.y));
    if (size == sf::Vector2u(kWindowWidth, kWindowHeight)) {
        screen.way = Screen::Way::Direct;
    } else if (size.x >= kWindowWidth && size.y >= kWindowHeight) {
        screen.way = Screen::Way::Copied;
    } else {
        screen.way = Screen::Way::Texture;
        screen.window.setView(screen.windowView);
        return;
    }
    // The picture's own view, in the window's top left corner.
    screen.pictureView.reset(sf::FloatRect(0, 0, kWindowWidth, kWindowHeight));
    screen.pictureView.setViewport(sf::FloatRect(0, 0, static_cast<float>(kWindowWidth) / size.x,
                                                 static_cast<float>(kWindowHeight) / size.y));
    screen.window.setView(screen.pictureView);
}

// (Re)creates the window, windowed or fullscreen, with the game's title and pace.
void create(Screen& screen) {
    if (screen.fullscreen) {
        screen.window.create(sf::VideoMode::getDesktopMode(), kWindowTitle, sf::Style::Fullscreen);
    } else {
        screen.window.create(sf::VideoMode(kWindowWidth, kWindowHeight, kWindowBits), kWindowTitle,
                             sf::Style::Default);
        placeOnScreen(screen.window);
    }
    if (screen.unlimited) {
        screen.window.setVerticalSyncEnabled(false);
        screen.window.setFramerateLimit(0);
    } else {
        screen.window.setFramerateLimit(kFrameRate);
    }
    fit(screen);
}

}  // namespace

void openScreen(Screen& screen) {
    screen.fullscreen = false;
    if (!screen.small.create(kWindowWidth, kWindowHeight) ||
        !screen.copy.create(kWindowWidth, kWindowHeight)) {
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
    if (screen.way == Screen::Way::Texture) {
        return screen.small;
    }
    return screen.window;
}

void present(Screen& screen) {
    if (screen.way == Screen::Way::Direct) {
        screen.window.display();
        return;
    }
    sf::Sprite shown;
    if (screen.way == Screen::Way::Copied) {
        // Only the picture's corner is copied (the whole window would cost a slow renderer
        // dearly); its rows arrive bottom up, as the window's own rows are laid out.
        if (!screen.window.setActive(true)) {  // the copy reads the window's pixels, or none
            screen.window.display();
            return;
        }
        sf::Texture::bind(&screen.copy);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0,
                            static_cast<GLint>(screen.window.getSize().y - kWindowHeight),
                            kWindowWidth, kWindowHeight);
        screen.window.resetGLStates();  // the window's drawing binds its textures anew
        shown.setTexture(screen.copy);
        shown.setTextureRect(
            sf::IntRect(0, kWindowHeight, kWindowWidth, -static_cast<int>(kWindowHeight)));
    } else {
        screen.small.display();
        shown.setTexture(screen.small.getTexture(), true);
    }
    shown.setScale(static_cast<float>(screen.scale), static_cast<float>(screen.scale));
    shown.setPosition(static_cast<float>(screen.origin.x), static_cast<float>(screen.origin.y));
    if (screen.way == Screen::Way::Copied) {
        screen.window.setView(screen.windowView);
    }
    screen.window.clear(sf::Color::Black);
    screen.window.draw(shown);
    screen.window.display();
    if (screen.way == Screen::Way::Copied) {
        screen.window.setView(screen.pictureView);
    }
}

void handleScreenEvent(Screen& screen, const sf::Event& windowEvent) {
    if (windowEvent.type == sf::Event::Resized) {
        fit(screen);
    } else if (windowEvent.type == sf::Event::KeyPressed &&
               windowEvent.key.code == sf::Keyboard::F11) {
        screen.fullscreen = !screen.fullscreen;
        create(screen);
    }
}

}  // namespace driftle
