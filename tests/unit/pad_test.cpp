// The gamepad's mapping: which stick, D-pad and trigger positions hold which arrows, which
// buttons press which keys, and how a pad and the keyboard hold arrows together.
#include <gtest/gtest.h>

#include <vector>

#include "sim/pad.h"
#include "window/pads.h"

namespace driftle {
namespace {

constexpr HeldKeys kNone{};
constexpr HeldKeys kLeft{true, false, false, false};
constexpr HeldKeys kRight{false, true, false, false};
constexpr HeldKeys kUp{false, false, true, false};
constexpr HeldKeys kDown{false, false, false, true};

PadState stick(float x, float y) {
    PadState pad;
    pad.stickX = x;
    pad.stickY = y;
    return pad;
}

PadState stickAndDpad(float x, float y, float px, float py) {
    PadState pad = stick(x, y);
    pad.padX = px;
    pad.padY = py;
    return pad;
}

PadState dpad(float x, float y) {
    return stickAndDpad(0, 0, x, y);
}

PadState triggers(float left, float right) {
    PadState pad;
    pad.triggerLeft = left;
    pad.triggerRight = right;
    return pad;
}

TEST(Pad, TheStickAndTheDpadHoldTheArrowsPastHalfTheirTravel) {
    struct Case {
        const char* name;
        PadState pad;
        HeldKeys held;
    };
    const Case cases[] = {
        {"at rest", PadState(), kNone},
        {"in the dead zone", stick(30, -40), kNone},
        {"at half its travel", stick(50, 50), kNone},
        {"just past half", stick(51, 0), kRight},
        {"full left", stick(-100, 0), kLeft},
        {"full up (y grows downwards)", stick(0, -100), kUp},
        {"full down", stick(0, 100), kDown},
        {"diagonal, both axes past half", stick(-80, 80), kLeft | kDown},
        {"diagonal, one axis within half", stick(90, 40), kRight},
        {"D-pad right", dpad(100, 0), kRight},
        {"D-pad up and left", dpad(-100, -100), kLeft | kUp},
        {"the stick down and the D-pad left", stickAndDpad(0, 100, -100, 0), kLeft | kDown},
        {"the stick right and the D-pad left", stickAndDpad(100, 0, -100, 0), kLeft | kRight},
        // Triggers hold nothing wherever they rest: at their end, or at half their travel.
        {"triggers at rest at their end", triggers(-100, -100), kNone},
        {"triggers at rest at half travel", triggers(0, 0), kNone},
        {"triggers pulled", triggers(100, 100), kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(padArrows(c.pad), c.held);
    }
}

TEST(Pad, ButtonsPressTheirCommandsKeysAndNoOthers) {
    const std::vector<Key> keys = {Key::Unknown, Key::Unknown, Key::Unknown, Key::V,
                                   Key::S,       Key::L,       Key::R,       Key::P,
                                   Key::Unknown, Key::Unknown, Key::Unknown};
    for (unsigned button = 0; button < kPadButtons; ++button) {
        SCOPED_TRACE(button);
        EXPECT_EQ(padButtonKey(button), button < keys.size() ? keys[button] : Key::Unknown);
        EXPECT_NE(padButtonKey(button), Key::Escape) << "quitting stays on the keyboard";
    }
}

// A pad and the keyboard together: an arrow is held when either holds it; an arrow the pad puts
// down is pressed once, as a keyboard presses it, and not again while it stays down.
TEST(Pad, APadAndTheKeyboardHoldArrowsTogether) {
    EXPECT_EQ(kRight | kUp, (HeldKeys{false, true, true, false}));
    EXPECT_EQ(kRight | kRight, kRight);
    EXPECT_EQ(kNone | kNone, kNone);

    struct Case {
        const char* name;
        HeldKeys before, now;
        std::vector<InputEvent> pressed;
    };
    const Case cases[] = {
        {"nothing new", kRight, kRight, {}},
        {"one put down", kNone, kRight, {InputEvent::press(Key::Right)}},
        {"one let go", kRight, kNone, {}},
        {"two put down, in the order of a frame's presses",
         kNone,
         kDown | kLeft,
         {InputEvent::press(Key::Left), InputEvent::press(Key::Down)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<InputEvent> pressed;
        pressNewArrows(c.before, c.now, [&](const InputEvent& e) { pressed.push_back(e); });
        EXPECT_EQ(pressed, c.pressed);
    }
}

// A button's press reaches the game as its key's press; a release, or a button with no command,
// does not reach it at all; the window's own events are no pad's.
TEST(Pad, AButtonsPressIsItsKeysPress) {
    sf::Event start{};
    start.type = sf::Event::JoystickButtonPressed;
    start.joystickButton.joystickId = 1;
    start.joystickButton.button = 7;
    InputEvent event;
    ASSERT_TRUE(padPressOf(start, event));
    EXPECT_EQ(event, InputEvent::press(Key::P));

    sf::Event released = start;
    released.type = sf::Event::JoystickButtonReleased;
    EXPECT_FALSE(padPressOf(released, event));
    sf::Event a = start;
    a.joystickButton.button = 0;
    EXPECT_FALSE(padPressOf(a, event));
    sf::Event key{};
    key.type = sf::Event::KeyPressed;
    key.key.code = sf::Keyboard::P;
    EXPECT_FALSE(padPressOf(key, event));
}

}  // namespace
}  // namespace driftle
