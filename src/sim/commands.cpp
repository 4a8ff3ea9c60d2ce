/*
 * Turns input events into changes of the global game state. handleInput passes key presses to
 * runKeyCommand and reports whether the game ends; S and L copy the run to and from a single set
 * of globals.
 */
#include "sim/commands.h"

#include "sim/state.h"

namespace driftle {

void printCoordinates(std::ostream& out) {
    const float a = xt;
    const float b = yt;
    const float c = x;
    const float d = y;
    out << a << "  " << b << "  " << c << "  " << d << std::endl;
}

// Each save overwrites the last. The speed cap and the pause are not kept, so a load leaves them
// as they are.
void saveSnapshot() {
    sx = x;
    sy = y;
    sxt = xt;
    syt = yt;
    s_czas = czas;
    s_vx = vx;
    s_vy = vy;
}

void loadSnapshot() {
    x = sx;
    y = sy;
    xt = sxt;
    yt = syt;
    czas = s_czas;
    vx = s_vx;
    vy = s_vy;
    // The goal flag is not in the snapshot: a load clears it even when the save came after the
    // win.
    wygrana = 0;
}

// Must list the same keys as runKeyCommand: canonicalDemo drops the presses of other keys, so a
// command left out here would vanish from the canonical form.
bool isCommandKey(Key key) {
    for (const Key command : {Key::P, Key::D, Key::R, Key::S, Key::L, Key::V}) {
        if (key == command) {
            return true;
        }
    }
    return false;
}

void runKeyCommand(Key key, std::ostream& out) {
    switch (key) {
        case Key::P:
            pause = !pause;
            break;
        case Key::D:
            printCoordinates(out);
            break;
        case Key::R:
            reset();
            break;
        case Key::S:
            saveSnapshot();
            break;
        case Key::L:
            loadSnapshot();
            break;
        case Key::V:
            v = (v == kSlowCap) ? kFastCap : kSlowCap;
            break;
        default:
            break;
    }
}

bool handleInput(const InputEvent& event, std::ostream& out) {
    if (event.kind != InputEvent::Close) {
        bezczynny = 0;  // a key, a mouse button or a mouse movement: the player is there
    }
    if (event.kind == InputEvent::KeyPress) {
        runKeyCommand(static_cast<Key>(event.key), out);
    }
    return event.endsGame();
}

}  // namespace driftle
