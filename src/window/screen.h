// The window of driftle-demo's sessions (record, race, play, bench): the game's 600 by 650 picture
// shown whole at the largest whole-number scale that fits the window, centred on black, and
// sharp: at scale N each of the picture's pixels is an N by N block of one colour (in a window
// that holds the picture, the colour the game's own window shows there). The window opens at 600 by
// 650 (scale 1), can be resized, and F11 switches fullscreen on and off. The game's own drawing
// never learns the window's size: it draws the picture on the canvas, which holds the picture's 600
// by 650 pixels wherever they are.
#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

namespace driftle {

struct Screen {
    sf::RenderWindow window;
    // How the picture reaches the window. The rasterizer may round a sprite's edge that lies
    // exactly between two pixels either way, depending on where the target's pixels are; a
    // picture drawn anywhere but at the top left corner of a window can thus differ from the
    // game's by a pixel here and there. So in a window that holds it, the picture is drawn in the
    // top left corner, where the game's window has it, and copied from there to its place.
    enum class Way {
        Direct,   // a window of the picture's own size: drawn straight into it, as the game draws
        Copied,   // a larger one: drawn in its top left corner, copied, shown at the scale
        Texture,  // a window too small to hold it: drawn on a texture, centred and cut
    };
    Way way = Way::Direct;
    sf::View pictureView;     // the picture's view of the window, for Direct and Copied
    sf::View windowView;      // the whole window's, to show the picture at its scale
    sf::Texture copy;         // the picture copied from the window's corner, for Copied
    sf::RenderTexture small;  // the picture, for Texture
    unsigned scale = 1;
    // Where the picture's top left corner stands in the window.
    sf::Vector2i origin;
    bool fullscreen = false;
    // Held to 60 frames a second (the game's pace) unless unlimited (bench).
    bool unlimited = false;
    // The picture's width: the game's 600, or more where a session draws a panel beside it.
    unsigned width = 600;
};

// Opens the window as the game opens its own, but resizable, and the picture's canvas.
void openScreen(Screen& screen);

// The largest whole scale at which a picture this wide fits a window of this size (1 when none
// does).
unsigned scaleFor(unsigned width, unsigned height, unsigned pictureWidth = 600);

// Where a frame's picture is drawn.
sf::RenderTarget& canvas(Screen& screen);

// Puts the picture drawn on the canvas on the screen, at its scale, with black around it.
void present(Screen& screen);

// The window's own events: a new size fits the picture again; F11 switches fullscreen.
void handleScreenEvent(Screen& screen, const sf::Event& windowEvent);

}  // namespace driftle
