/*
 * Feeds recorded frames to the tick, with handleRecorded as the callback that supplies the events
 * and the frame's held arrows passed beside it. The tick works on state shared by the whole
 * program, so checkAside and traceGhost copy it, start afresh, run the demo and then restore the
 * copy.
 */
#include "sim/replay.h"

#include "sim/commands.h"
#include "sim/state.h"

namespace driftle {

void recordInput(const InputEvent& event, DemoFrame& frame) {
    // Only the event just before is compared: move, move, click, move is noted as move, click,
    // move. Key presses and closes are noted even when repeated.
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

void tickRecorded(FrameRecord& record, const DemoFrame& frame, std::ostream& out) {
    tick(
        record, [&] { handleRecorded(frame, out); }, frame.held);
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

CheckResult checkAside(const Demo& demo) {
    const GameStateCopy live = copyGameState();
    startState();
    // A stream without a buffer discards what is written, so the D lines go nowhere.
    std::ostream silent(nullptr);
    const CheckResult result = simulateDemo(demo, silent);
    restoreGameState(live);
    return result;
}

Ghost traceGhost(const Demo& demo) {
    const GameStateCopy live = copyGameState();
    startState();
    Ghost ghost;
    // Subtracting the scroll offset turns a screen position into a level one: x 400 with xt -50
    // gives 450. It must follow startState, or it would read the live run's position.
    ghost.start = {x - xt, y - yt};
    ghost.path.reserve(demo.frames());
    std::ostream silent(nullptr);
    // One point is added per frame, so frame n's is path[n - 1].
    ghost.result = simulateDemo(demo, silent, [&] { ghost.path.push_back({x - xt, y - yt}); });
    restoreGameState(live);
    return ghost;
}

}  // namespace driftle
