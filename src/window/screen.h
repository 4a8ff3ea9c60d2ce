// The window of driftle-demo's sessions (record, race, play, bench): the game's 600 by 650 picture
// shown whole at the largest whole-number scale that fits the window, centred on black, and
// sharp: at scale N each of the picture's pixels is an N by N block of one colour. The window
// opens at 600 by 650 (scale 1), can be resized, and F11 switches fullscreen on and off. The
// game's own drawing never learns the window's size: it draws the picture on the canvas, the
// window itself when it has the picture's size, else a texture of that size which the window
// then shows at its scale.
#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

namespace driftle {

struct Screen {
    sf::RenderWindow okno;
    sf::RenderTexture picture;
    bool direct = true;  // drawn straight into a window of the picture's own size
    unsigned scale = 1;
    // Where the picture's top left corner stands in the window.
    sf::Vector2i origin;
    bool fullscreen = false;
    // Held to 60 frames a second (the game's pace) unless unlimited (bench).
    bool unlimited = false;
};

// Opens the window as the game opens its own, but resizable, and the picture's canvas.
void openScreen(Screen& screen);

// The largest whole scale at which the picture fits a window of this size (1 when none does).
unsigned scaleFor(unsigned width, unsigned height);

// Where a frame's picture is drawn.
sf::RenderTarget& canvas(Screen& screen);

// Puts the picture drawn on the canvas on the screen, at its scale, with black around it.
void present(Screen& screen);

// The window's own events: a new size fits the picture again; F11 switches fullscreen.
void handleScreenEvent(Screen& screen, const sf::Event& zdarzenie);

}  // namespace driftle
