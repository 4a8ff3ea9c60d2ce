/*
 * Records live input into demo frames, replays them through the simulation, and turns a replay
 * into a ghost to race. A replay changes the process-wide run state, so traceGhost copies that
 * state first and restores it afterwards. The path it collects is in world coordinates, which
 * drawGhost shifts by the live offsets.
 */
#include "demo.h"

#include "commands.h"
#include "scene.h"
#include "simulation.h"
#include "state.h"

namespace driftle {

void recordEvent(const sf::Event& zdarzenie, DemoFrame& frame) {
    InputEvent event;
    if (!inputOf(zdarzenie, event)) {
        return;
    }
    // Repeated key presses are kept, since P twice toggles pause twice. Only the last entry is
    // compared, so move, move, click, move becomes move, click, move.
    const bool repeat = event.kind != InputEvent::KeyPress && event.kind != InputEvent::Close &&
                        !frame.events.empty() && frame.events.back() == event;
    if (!repeat) {
        frame.events.push_back(event);
    }
}

void handleRecorded(const DemoFrame& frame, std::ostream& out) {
    for (const InputEvent& event : frame.events) {
        // A close or Escape ends the game after this frame, which is the demo's last.
        (void)handleInput(event, out);
    }
}

bool simulateRecordedFrame(const DemoFrame& frame, std::ostream& out) {
    return simulateFrame([&] { handleRecorded(frame, out); }, frame.held);
}

bool wonNow() {
    return wygrana != 0;
}

CheckResult simulateDemo(const Demo& demo, std::ostream& out) {
    return simulateDemo(demo, out, [] {});
}

// The final line reads the live state, so call this before anything else changes it.
void printCheck(std::ostream& out, const CheckResult& result) {
    out << "frames " << result.frames << '\n';
    out << "restarts " << result.restarts << '\n';
    out << "won ";
    if (result.won == 0) {
        out << "-";
    } else {
        out << result.won;
    }
    out << '\n';
    out << "final ";
    printCoordinates(out);
}

Ghost traceGhost(const Demo& demo) {
    const GameStateCopy live = copyGameState();
    Ghost ghost;
    ghost.path.reserve(demo.frames());
    std::ostream silent(nullptr);
    // With x at 300 and xt at -300 the stored point is 600; drawn while the live xt is -500, it
    // lands at 100.
    ghost.result = simulateDemo(demo, silent, [&] { ghost.path.emplace_back(x - xt, y - yt); });
    restoreGameState(live);
    return ghost;
}

sf::CircleShape ghostShape() {
    sf::CircleShape shape(kBubbleRadius, kBubblePoints);
    // Makes setPosition place the centre. The negative outline thickness below grows inward,
    // keeping the bubble's size.
    shape.setOrigin(kBubbleRadius, kBubbleRadius);
    shape.setFillColor(sf::Color(kGhostColour.r, kGhostColour.g, kGhostColour.b, 40));
    shape.setOutlineColor(kGhostColour);
    shape.setOutlineThickness(-3);
    return shape;
}

void drawGhost(sf::RenderTarget& okno, sf::CircleShape& shape, const Ghost& ghost,
               std::uint32_t frame) {
    // Frames count from 1 and the path from 0: frame 100 reads index 99, and frame 0 would wrap
    // the unsigned index.
    if (frame == 0 || frame > ghost.path.size()) {
        return;
    }
    const sf::Vector2f& world = ghost.path[frame - 1];
    shape.setPosition(world.x + xt, world.y + yt);
    okno.draw(shape);
}

void printRace(std::ostream& out, const std::string& ghostName, std::uint32_t ghostWon,
               std::uint32_t playerWon) {
    const auto frames = [](std::uint32_t won) {
        return won == 0 ? std::string("-") : std::to_string(won);
    };
    out << "ghost " << ghostName << '\n';
    out << "ghost won " << frames(ghostWon) << '\n';
    out << "player won " << frames(playerWon) << std::endl;
}

}  // namespace driftle
