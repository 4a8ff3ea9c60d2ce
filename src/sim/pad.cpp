#include "sim/pad.h"

namespace driftle {

HeldKeys padArrows(const PadState& pad) {
    // The D-pad is pressed or not; the stick counts only past its threshold.
    const float half = kStickThreshold;
    HeldKeys held;
    held.left = pad.stickX < -half || pad.padX < -half;
    held.right = pad.stickX > half || pad.padX > half;
    held.up = pad.stickY < -half || pad.padY < -half;
    held.down = pad.stickY > half || pad.padY > half;
    return held;
}

Key padButtonKey(unsigned button) {
    switch (button) {
        case 3:
            return Key::V;
        case 4:
            return Key::S;
        case 5:
            return Key::L;
        case 6:
            return Key::R;
        case 7:
            return Key::P;
        default:
            return Key::Unknown;
    }
}

}  // namespace driftle
