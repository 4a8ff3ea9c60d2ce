// A gamepad as the game's input: the arrows it holds and the keys its buttons press. The programs
// beside the game (driftle-demo's record and race) read pads; the game itself does not. What a pad
// gives is recorded as the arrows and keys it stands for, so a demo is the same whichever held
// them.
//
// The mapping, for a pad with the usual layout (the button numbers are those of Linux's joystick
// driver and of Windows' for an Xbox-style pad):
//   left stick, D-pad   the arrows: a stick past half its travel, or the D-pad pressed, holds that
//                       arrow; within half its travel, the stick holds nothing (the dead zone)
//   Start (7)           P, pause          Back (6)       R, restart
//   LB (4)              S, save           RB (5)         L, load
//   Y (3)               V, the speed cap
// The triggers and the right stick hold nothing: some pads report a trigger at rest at half its
// travel, or at its end, which must not steer. Quitting stays on Escape and the window's close
// button.
#pragma once

#include "sim/input.h"

namespace driftle {

// Axis positions run from -100 to 100, as the window library reports them; y grows downwards.
constexpr float kPadAxisEnd = 100.0f;
// A stick holds an arrow only past this share of its travel; within it, nothing.
constexpr float kStickThreshold = 50.0f;
constexpr unsigned kPadButtons = 32;

struct PadState {
    float stickX = 0, stickY = 0;  // the left stick
    float padX = 0, padY = 0;      // the D-pad (a hat: -100, 0 or 100 on each axis)
    // Any other axis (the triggers, the right stick) plays no part.
    float triggerLeft = 0, triggerRight = 0;
};

// The arrows a pad holds.
HeldKeys padArrows(const PadState& pad);

// The key a button stands for, or Key::Unknown for a button with no command.
Key padButtonKey(unsigned button);

}  // namespace driftle
