#include "window/screen.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>

#include "sim/state.h"
#include "window/frame.h"
#include "window/placement.h"

namespace driftle {

namespace {

int centred(unsigned window, unsigned shown) {
    return (static_cast<int>(window) - static_cast<int>(shown)) / 2;
}

// The window as it stands: its scale, the picture's place in it, and how it is drawn.
void fit(Screen& screen) {
    const sf::Vector2u size = screen.window.getSize();
    Fit chosen = fitPicture(size, screen.picture, screen.wholeScales);
    if (chosen.way == Screen::Way::Smooth) {
        const sf::Vector2u large = screen.picture * chosen.scale;
        if (screen.large.getSize() != large && !screen.large.create(large.x, large.y)) {
            // No room for the blown-up picture: the largest whole scale, as F10 shows it.
            chosen = fitPicture(size, screen.picture, true);
        }
        screen.large.setSmooth(true);
    }
    screen.way = chosen.way;
    screen.scale = chosen.scale;
    screen.shown = chosen.shown;
    screen.origin = chosen.origin;
    screen.windowView.reset(sf::FloatRect(0, 0, size.x, size.y));
    if (screen.way == Screen::Way::Texture) {
        screen.window.setView(screen.windowView);
        return;
    }
    // The picture's own view, in the window's top left corner.
    const sf::Vector2u picture = screen.picture;
    screen.pictureView.reset(sf::FloatRect(0, 0, picture.x, picture.y));
    screen.pictureView.setViewport(sf::FloatRect(0, 0, static_cast<float>(picture.x) / size.x,
                                                 static_cast<float>(picture.y) / size.y));
    screen.window.setView(screen.pictureView);
}

// (Re)creates the window, windowed or fullscreen, with the game's title and pace.
void create(Screen& screen) {
    if (screen.fullscreen) {
        screen.window.create(sf::VideoMode::getDesktopMode(), kWindowTitle, sf::Style::Fullscreen);
    } else {
        screen.window.create(sf::VideoMode(screen.picture.x, screen.picture.y, kWindowBits),
                             kWindowTitle, sf::Style::Default);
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

// The picture copied from the window's top left corner into `copy`; false when the window's
// pixels cannot be read. Only the picture's corner is copied (the whole window would cost a slow
// renderer dearly); its rows arrive bottom up, as the window's own rows are laid out.
bool copyCorner(Screen& screen, sf::Sprite& shown) {
    if (!screen.window.setActive(true)) {
        return false;
    }
    const sf::Vector2u picture = screen.picture;
    sf::Texture::bind(&screen.copy);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0,
                        static_cast<GLint>(screen.window.getSize().y - picture.y),
                        static_cast<GLsizei>(picture.x), static_cast<GLsizei>(picture.y));
    screen.window.resetGLStates();  // the window's drawing binds its textures anew
    shown.setTexture(screen.copy);
    shown.setTextureRect(sf::IntRect(0, static_cast<int>(picture.y), static_cast<int>(picture.x),
                                     -static_cast<int>(picture.y)));
    return true;
}

// The blown-up picture on `large`, smoothly drawn down to the picture's place in the window: one
// quad of whole pixels, its texture read with bilinear filtering.
void drawSmoothly(Screen& screen, sf::Sprite& shown) {
    shown.setScale(static_cast<float>(screen.scale), static_cast<float>(screen.scale));
    screen.large.clear(sf::Color::Black);
    screen.large.draw(shown);
    screen.large.display();
    const sf::Vector2f corner(static_cast<float>(screen.origin.x),
                              static_cast<float>(screen.origin.y));
    const sf::Vector2f size(static_cast<float>(screen.shown.x), static_cast<float>(screen.shown.y));
    const sf::Vector2u large = screen.large.getSize();
    const sf::Vector2f texture(static_cast<float>(large.x), static_cast<float>(large.y));
    sf::VertexArray quad(sf::TriangleStrip, 4);
    quad[0] = sf::Vertex(corner, sf::Vector2f(0, 0));
    quad[1] = sf::Vertex(corner + sf::Vector2f(size.x, 0), sf::Vector2f(texture.x, 0));
    quad[2] = sf::Vertex(corner + sf::Vector2f(0, size.y), sf::Vector2f(0, texture.y));
    quad[3] = sf::Vertex(corner + size, texture);
    screen.window.setView(screen.windowView);
    screen.window.clear(sf::Color::Black);
    screen.window.draw(quad, sf::RenderStates(&screen.large.getTexture()));
}

}  // namespace

unsigned scaleFor(sf::Vector2u window, sf::Vector2u picture) {
    const unsigned scale = std::min(window.x / picture.x, window.y / picture.y);
    return scale > 0 ? scale : 1;
}

Fit fitPicture(sf::Vector2u window, sf::Vector2u picture, bool wholeScales) {
    Fit fit;
    fit.scale = scaleFor(window, picture);
    if (window == picture) {
        fit.way = Screen::Way::Direct;
    } else if (window.x >= picture.x && window.y >= picture.y) {
        fit.way = Screen::Way::Copied;
        const bool fills = fit.scale * picture.x == window.x || fit.scale * picture.y == window.y;
        if (!fills && !wholeScales) {
            // The axis that binds is filled exactly; the other rounded to the nearest pixel.
            fit.way = Screen::Way::Smooth;
            const bool widthBinds = static_cast<unsigned long long>(window.x) * picture.y <=
                                    static_cast<unsigned long long>(window.y) * picture.x;
            fit.shown =
                widthBinds
                    ? sf::Vector2u(window.x,
                                   static_cast<unsigned>(std::lround(
                                       static_cast<double>(picture.y) * window.x / picture.x)))
                    : sf::Vector2u(static_cast<unsigned>(std::lround(
                                       static_cast<double>(picture.x) * window.y / picture.y)),
                                   window.y);
            fit.scale += 1;  // blown up to the next whole scale, then drawn down
        }
    } else {
        fit.way = Screen::Way::Texture;
        fit.scale = 1;
    }
    if (fit.way != Screen::Way::Smooth) {
        fit.shown = picture * fit.scale;
    }
    fit.origin = {centred(window.x, fit.shown.x), centred(window.y, fit.shown.y)};
    return fit;
}

void openScreen(Screen& screen) {
    screen.fullscreen = false;
    if (!screen.small.create(screen.picture.x, screen.picture.y) ||
        !screen.copy.create(screen.picture.x, screen.picture.y)) {
        return;  // no canvas, no window: the session says the window could not be opened
    }
    create(screen);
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
    if (screen.way == Screen::Way::Copied || screen.way == Screen::Way::Smooth) {
        if (!copyCorner(screen, shown)) {  // the copy reads the window's pixels, or none
            screen.window.display();
            return;
        }
    } else {
        screen.small.display();
        shown.setTexture(screen.small.getTexture(), true);
    }
    if (screen.way == Screen::Way::Smooth) {
        drawSmoothly(screen, shown);
    } else {
        shown.setScale(static_cast<float>(screen.scale), static_cast<float>(screen.scale));
        shown.setPosition(static_cast<float>(screen.origin.x), static_cast<float>(screen.origin.y));
        if (screen.way == Screen::Way::Copied) {
            screen.window.setView(screen.windowView);
        }
        screen.window.clear(sf::Color::Black);
        screen.window.draw(shown);
    }
    screen.window.display();
    if (screen.way != Screen::Way::Texture) {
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
    } else if (windowEvent.type == sf::Event::KeyPressed &&
               windowEvent.key.code == sf::Keyboard::F10) {
        screen.wholeScales = !screen.wholeScales;
        fit(screen);
    }
}

}  // namespace driftle
