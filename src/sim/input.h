// The player's input as the game acts on it, in the game's own terms: the arrows held at the
// steering step, and the events the frame's drain handles. The window layer turns the window
// library's events into these (window/events.h); a demo records and replays them (demo_file.h).
#pragma once

#include <cstdint>

namespace driftle {

// The arrow keys held at the moment of the steering step.
struct HeldKeys {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;

    bool operator==(const HeldKeys& o) const {
        return left == o.left && right == o.right && up == o.up && down == o.down;
    }
    bool operator!=(const HeldKeys& o) const { return !(*this == o); }
    // An arrow is held when either source holds it (the keyboard and a gamepad, say).
    HeldKeys operator|(const HeldKeys& o) const {
        return {left || o.left, right || o.right, up || o.up, down || o.down};
    }
};

// Key codes. They are numbered as the window library numbers its keys, from -1 (a key it does not
// know) to kKeyCodes - 1, because a demo file stores these numbers; the window layer checks that
// the two agree. Only the keys the game and its programs act on are named.
enum class Key : std::int8_t {
    Unknown = -1,
    D = 3,
    L = 11,
    M = 12,  // mutes the trial's sound (driftle-demo's windows)
    P = 15,
    R = 17,
    S = 18,
    V = 21,
    Escape = 36,
    Space = 57,
    Left = 71,
    Right = 72,
    Up = 73,
    Down = 74,
    F10 = 94,  // whole scales only (driftle-demo's windows)
    F11 = 95,
};
constexpr int kKeyCodes = 101;

// One event the game acts on. `key` (a Key's number) is only meaningful for a key press.
struct InputEvent {
    enum Kind : std::uint8_t { KeyPress, MouseMove, MouseButton, Close };
    Kind kind = KeyPress;
    std::int8_t key = 0;

    static InputEvent press(Key key) { return {KeyPress, static_cast<std::int8_t>(key)}; }

    bool operator==(const InputEvent& o) const { return kind == o.kind && key == o.key; }
    bool operator!=(const InputEvent& o) const { return !(*this == o); }
    bool isPress(Key k) const { return kind == KeyPress && key == static_cast<std::int8_t>(k); }
    // The close button, or Escape: the game ends with this frame, and handles nothing after it.
    bool endsGame() const { return kind == Close || isPress(Key::Escape); }
};

}  // namespace driftle
