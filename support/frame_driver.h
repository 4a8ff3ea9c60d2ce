// Runs whole frames of the game, the same tick and draw as the game's loop, with scripted
// events and held keys, drawing into an off-screen target of the window's size.
#pragma once

#include <SFML/Graphics.hpp>

#include <sstream>
#include <vector>

#include "sim/commands.h"
#include "sim/replay.h"
#include "support/fresh_state.h"
#include "trial/log.h"
#include "window/events.h"
#include "window/frame.h"
#include "window/panel.h"
#include "window/startup.h"

namespace driftle::testing {

class FrameDriver {
public:
    // Makes the scene in the game's own start-up order. Assets come from pliki/ in the working
    // directory, as for the game. `area` is the part of the screen plane that the target shows:
    // the window by default, or more of it for a test that wants to see off-screen drawing.
    explicit FrameDriver(const sf::FloatRect& area = sf::FloatRect(0, 0, kWindowWidth,
                                                                   kWindowHeight)) {
        startState();
        startGame(
            scene_,
            [&] {
                target_.create(static_cast<unsigned>(area.width),
                               static_cast<unsigned>(area.height));
                target_.setView(sf::View(area));
            },
            keyList_);
    }

    // One frame: the events are handled in order by the event drain, the keys are what the
    // steering step finds held.
    void frame(const HeldKeys& keys = {}, const std::vector<sf::Event>& events = {}) {
        runFrame(
            target_, scene_, record_,
            [&] {
                for (const sf::Event& e : events) {
                    closed_ = handleEvent(e, out_) || closed_;
                }
            },
            [&] { return keys; });
        target_.display();
    }

    // One frame of a demo: its events handled as the recording saw them, its arrows held.
    void frame(const DemoFrame& recorded) {
        runFrame(
            target_, scene_, record_,
            [&] {
                for (const InputEvent& e : recorded.events) {
                    closed_ = handleInput(e, out_) || closed_;
                }
            },
            [&] { return recorded.held; });
        target_.display();
    }

    // One frame whose events come from a real window's queue, through the game's own drain.
    void frameDrainingWindow(sf::Window& window, const HeldKeys& keys = {}) {
        sf::Event windowEvent;
        runFrame(
            target_, scene_, record_, [&] { drainEvents(window, windowEvent, out_); },
            [&] { return keys; });
        target_.display();
    }

    // One frame of a demo noted in a time trial's log, as the trial plays it, its picture drawn
    // with `underBubble(target)` between the backgrounds and the bubble (the raced ghost) and
    // `overAll(target)` last (the trial's panel). Returns whether the log's run won in it.
    template <typename UnderBubble, typename OverAll>
    bool trialFrame(SessionLog& log, const DemoFrame& recorded, UnderBubble&& underBubble,
                    OverAll&& overAll) {
        const bool won = tickNoted(log, record_, recorded, out_);
        drawOnGamePicture(target_, [&] { drawFrame(target_, scene_, record_, underBubble); });
        overAll(target_);
        target_.display();
        return won;
    }
    template <typename UnderBubble>
    bool trialFrame(SessionLog& log, const DemoFrame& recorded, UnderBubble&& underBubble) {
        return trialFrame(log, recorded, underBubble, [](sf::RenderTarget&) {});
    }

    // The last frame's picture drawn again from its record, with nothing between the backgrounds
    // and the bubble: what the plain game showed.
    sf::Image redrawn() {
        drawFrame(target_, scene_, record_);
        target_.display();
        return shot();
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

    // The scene the frames draw, by the game's own names (glossary in sim/state.h), and what the
    // last tick recorded for its picture.
    Scene& scene() { return scene_; }
    const FrameRecord& record() const { return record_; }
    // What the start-up wrote to the console: the key list.
    std::string keyList() const { return keyList_.str(); }
    std::string output() const { return out_.str(); }
    bool closed() const { return closed_; }

private:
    Scene scene_;
    FrameRecord record_;
    sf::RenderTexture target_;
    std::ostringstream keyList_;
    std::ostringstream out_;
    bool closed_ = false;
};

}  // namespace driftle::testing
