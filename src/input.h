// The player's input as the game acts on it, without the window library's types: the arrows held
// at the steering step, and the events the frame's drain handles. The game turns the window's
// events into these (commands.h); a demo records and replays them (demo_file.h).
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
};

// Key codes as the window library numbers its keys: -1 (unknown) to kKeyCodes - 1.
constexpr int kKeyCodes = 101;
constexpr int kEscapeKey = 36;

// One event the game acts on. `key` is only meaningful for a key press.
struct InputEvent {
    enum Kind : std::uint8_t { KeyPress, MouseMove, MouseButton, Close };
    Kind kind = KeyPress;
    std::int8_t key = 0;

    bool operator==(const InputEvent& o) const { return kind == o.kind && key == o.key; }
    bool operator!=(const InputEvent& o) const { return !(*this == o); }
    // The close button, or Escape: the game ends with this frame, and handles nothing after it.
    bool endsGame() const { return kind == Close || (kind == KeyPress && key == kEscapeKey); }
};

}  // namespace driftle
