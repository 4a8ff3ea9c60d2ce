// The window of driftle-demo's sessions (record, race, play, bench): the picture (the game's 600 by
// 650, or whatever size a session sets before openScreen) shown whole, centred on black. At the
// largest whole-number scale that fits it is sharp: each of the picture's pixels an N by N block
// of one colour (in a window that holds the picture, the colour the game's own window shows
// there). Where that scale leaves the window unfilled (F11 on most screens), the picture fills it
// as if blown up by whole pixels to the next whole scale, then smoothly drawn down to the window
// ("sharp bilinear"), so that only the pixels along the edges between the picture's pixels are
// blended.
// F10 keeps to whole scales. The window opens at the picture's size (scale 1), can be resized, and
// F11 switches fullscreen on and off. The game's own drawing never learns the window's size: it
// draws the picture on the canvas, which holds the picture's pixels wherever they are.
#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include "window/window_size.h"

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
        Smooth,   // one the whole scale leaves unfilled: copied, then fitted sharp bilinear
        Texture,  // a window too small to hold it: drawn on a texture, centred and cut
    };
    Way way = Way::Direct;
    sf::View pictureView;     // the picture's view of the window, for Direct and Copied
    sf::View windowView;      // the whole window's, to show the picture at its scale
    sf::Texture copy;         // the picture copied from the window's corner, for Copied
    sf::RenderTexture small;  // the picture, for Texture
    // The picture's size: the game's unless a session shows more beside it (set before openScreen).
    sf::Vector2u picture{kWindowWidth, kWindowHeight};
    bool wholeScales = false;  // F10: whole scales only, never Smooth
    unsigned scale = 1;        // the whole scale, or for Smooth the one it is blown up to
    sf::Vector2u shown;        // the picture's size in the window
    // Where the picture's top left corner stands in the window.
    sf::Vector2i origin;
    bool fullscreen = false;
    // Held to 60 frames a second (the game's pace) unless unlimited (bench).
    bool unlimited = false;
};

// How a picture of `picture` pixels is shown in a window of `window`: the way, the whole scale
// (the largest that fits, 1 when none does; for Smooth the next one up), the picture's size in the
// window and where its top left corner stands.
struct Fit {
    Screen::Way way = Screen::Way::Direct;
    unsigned scale = 1;
    sf::Vector2u shown;
    sf::Vector2i origin;
};
Fit fitPicture(sf::Vector2u window, sf::Vector2u picture, bool wholeScales);

// Opens the window as the game opens its own, but resizable, and the picture's canvas.
void openScreen(Screen& screen);

// The largest whole scale at which a picture fits a window of this size (1 when none does).
unsigned scaleFor(sf::Vector2u window, sf::Vector2u picture);

// Where a frame's picture is drawn.
sf::RenderTarget& canvas(Screen& screen);

// Puts the picture drawn on the canvas on the screen, at its scale, with black around it.
void present(Screen& screen);

// The window's own events: a new size fits the picture again; F11 switches fullscreen; F10 whole
// scales only, or not.
void handleScreenEvent(Screen& screen, const sf::Event& windowEvent);

}  // namespace driftle
