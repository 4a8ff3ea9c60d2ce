// Runs whole frames of the game, through the same runFrame() as the game's loop, with scripted
// events and held keys, drawing into an off-screen target of the window's size.
#pragma once

#include <SFML/Graphics.hpp>

#include <sstream>
#include <vector>

#include "commands.h"
#include "frame.h"
#include "support.h"

namespace driftle::testing {

class FrameDriver {
public:
    // Makes the scene in the game's own start-up order. Assets come from pliki/ in the working
    // directory, as for the game. `area` is the part of the screen plane that the target shows:
    // the window by default, or more of it for a test that wants to see off-screen drawing.
    explicit FrameDriver(const sf::FloatRect& area = sf::FloatRect(0, 0, kWindowWidth,
                                                                   kWindowHeight))
        : claw_(kSlotRadius, kSlotPoints),
          bez_(kBubbleRadius, kIdlePoints),
          circle0_(kBubbleRadius, kBubblePoints) {
        restoreStartingValues();
        wall();
        reset();
        fillSpikeSlots(claw_);
        (void)font_.loadFromFile(kFontPath);
        setupText(pauza_, font_, kPausePosition);
        setupText(czas1_, font_, kClockPosition);
        setupText(win_, font_, kGoalPosition);
        loadTextures(t1_, t2_, c1_, b1_);
        tlo1_.setTexture(t1_, true);
        tlo2_.setTexture(t2_, true);
        tlo2_.setColor(kFarTint);
        target_.create(static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
        target_.setView(sf::View(area));
        setupIdleMarker(bez_, b1_);
        setupBubble(circle0_);
        composeString(pauza_, str_, "PAUZA");
        composeString(win_, str_, "Wygrana!!! Jejeje");
    }

    // One frame: the events are handled in order by the event drain, the keys are what the
    // steering step finds held.
    void frame(const HeldKeys& keys = {}, const std::vector<sf::Event>& events = {}) {
        runFrame(
            target_, scene_,
            [&] {
                for (const sf::Event& e : events) {
                    closed_ = handleEvent(e, out_) || closed_;
                }
            },
            [&] { return keys; });
        target_.display();
    }

    void frames(int n, const HeldKeys& keys = {}) {
        for (int i = 0; i < n; ++i) {
            frame(keys);
        }
    }

    void press(sf::Keyboard::Key key, const HeldKeys& keys = {}) { frame(keys, {keyPress(key)}); }

    sf::Image shot() const { return target_.getTexture().copyToImage(); }

    // Replaces a texture with a plain colour, so a test can find what was drawn with it.
    static void paint(sf::Texture& texture, sf::Color colour, unsigned w = 8, unsigned h = 8) {
        sf::Image image;
        image.create(w, h, colour);
        texture.loadFromImage(image);
    }

    sf::Texture& spikeTexture() { return c1_; }
    sf::Texture& idleTexture() { return b1_; }
    sf::Text& clockText() { return czas1_; }
    sf::Sprite& nearBackground() { return tlo1_; }
    sf::Sprite& farBackground() { return tlo2_; }
    sf::CircleShape& bubble() { return circle0_; }
    sf::CircleShape& idleMarker() { return bez_; }
    const sf::Font& font() const { return font_; }
    std::string output() const { return out_.str(); }
    bool closed() const { return closed_; }

private:
    sf::CircleShape claw_;
    sf::Font font_;
    sf::Text pauza_, czas1_, win_;
    sf::Texture t1_, t2_, c1_, b1_;
    sf::Sprite tlo1_, tlo2_;
    sf::RenderTexture target_;
    sf::CircleShape bez_, circle0_;
    std::ostringstream str_;
    Scene scene_{pauza_, czas1_, win_, c1_, tlo1_, tlo2_, bez_, circle0_, str_};
    std::ostringstream out_;
    bool closed_ = false;
};

}  // namespace driftle::testing
