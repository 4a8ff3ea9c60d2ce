#include "window/screen.h"

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>

#include "sim/state.h"
#include "window/placement.h"
#include "window/window_size.h"

namespace driftle {

namespace {

// Sharp bilinear in one pass: what the picture blown up by whole pixels to `scale` and then read
// with bilinear filtering at this fragment would give, read from the picture itself (its texture
// smooth). Of the two texels of the blown-up picture that the filter blends, on each axis, both
// lie in one pixel of the picture (its centre is read) or in two neighbours (read between them,
// by the same weight). Two passes through a texture ⌈s⌉ times the picture's size cost a software
// renderer several times more.
constexpr const char* kSharpBilinear = R"(
uniform sampler2D picture;
uniform vec2 size;
uniform float scale;
void main() {
    vec2 t = gl_TexCoord[0].xy * size * scale - 0.5;
    vec2 first = floor(t);
    vec2 p0 = floor((first + 0.5) / scale);
    vec2 p1 = floor((first + 1.5) / scale);
    vec2 at = p0 + 0.5 + (p1 - p0) * (t - first);
    gl_FragColor = texture2D(picture, at / size);
}
)";

// The shader, made once; null where the renderer has none (then only whole scales are shown).
sf::Shader* sharpBilinear() {
    static sf::Shader shader;
    static const bool made =
        sf::Shader::isAvailable() && shader.loadFromMemory(kSharpBilinear, sf::Shader::Fragment);
    return made ? &shader : nullptr;
}

int centred(unsigned window, unsigned shown) {
    return (static_cast<int>(window) - static_cast<int>(shown)) / 2;
}

// The window as it stands: its scale, the picture's place in it, and how it is drawn.
void fit(Screen& screen) {
    const sf::Vector2u size = screen.window.getSize();
    // Without shaders, only whole scales.
    const Fit chosen =
        fitPicture(size, screen.picture, screen.wholeScales || sharpBilinear() == nullptr);
    screen.copy.setSmooth(chosen.way == Screen::Way::Smooth);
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

// The copied picture drawn to its place in the window as one quad of whole pixels, sharp bilinear.
void drawSmoothly(Screen& screen, sf::Shader& shader) {
    const sf::Vector2f corner(static_cast<float>(screen.origin.x),
                              static_cast<float>(screen.origin.y));
    const sf::Vector2f size(static_cast<float>(screen.shown.x), static_cast<float>(screen.shown.y));
    const sf::Vector2f picture(static_cast<float>(screen.picture.x),
                               static_cast<float>(screen.picture.y));
    // The copy's rows are bottom up.
    sf::VertexArray quad(sf::TriangleStrip, 4);
    quad[0] = sf::Vertex(corner, sf::Vector2f(0, picture.y));
    quad[1] = sf::Vertex(corner + sf::Vector2f(size.x, 0), picture);
    quad[2] = sf::Vertex(corner + sf::Vector2f(0, size.y), sf::Vector2f(0, 0));
    quad[3] = sf::Vertex(corner + size, sf::Vector2f(picture.x, 0));
    shader.setUniform("picture", sf::Shader::CurrentTexture);
    shader.setUniform("size", picture);
    shader.setUniform("scale", static_cast<float>(screen.scale));
    sf::RenderStates states(&screen.copy);
    states.shader = &shader;
    screen.window.setView(screen.windowView);
    screen.window.clear(sf::Color::Black);
    screen.window.draw(quad, states);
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
        drawSmoothly(screen, *sharpBilinear());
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
