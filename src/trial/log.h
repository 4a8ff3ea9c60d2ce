// The time trial's log of a session: every frame's input, as record writes it, and its runs.
//
// A run is what happens from a fresh start or a restart (R, or a spike) to the next restart, its
// win or the session's end. Its time is its frames from its first to the one that ends won, as
// check counts a demo from a fresh start: a run begun by R has the R's frame as its first (that
// frame goes on to steer and move the new run), one begun by a spike the frame after it. So a won
// run is a demo of its own: its frames, the first with only the events after the R, behind a V
// and a P when it began at the slow cap or paused (what reset() leaves as it was). A run that
// loads a snapshot saved before it began is timed, but is not a best: from a fresh start the load
// would find another snapshot.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "sim/demo_file.h"
#include "sim/tick.h"

namespace driftle {

// Where a run begins in its session, and the state it begins in beyond what reset() sets.
struct RunStart {
    std::uint32_t frame = 0;  // the session's frame, counted from 0, that is the run's first
    std::size_t event = 0;    // the run's events in that frame begin with this one
    bool paused = false;
    int cap = kFastCap;
};

struct SessionLog {
    Demo demo;        // every frame so far
    DemoFrame frame;  // the frame being played: its events so far, then its arrows
    // Why the demo took no more frames (24 hours of them, or too many events), if it did.
    Demo::Append full = Demo::Append::Ok;

    std::uint32_t played = 0;  // frames ended so far
    std::uint32_t runs = 1;    // runs begun in the session, the first at its start
    RunStart start;            // the current run's
    bool saved = false;        // it saved a snapshot of its own
    bool loadedEarlier = false;
    bool won = false;        // it has won, and so ended: the next restart begins another
    std::uint32_t time = 0;  // its time, once won
    // A live session waits at its start and after each restart until the player steers: a frame
    // runs only for a held arrow or a command key, and a command key alone runs its frame and
    // waits on. So a run's clock and its ghost leave with the player.
    bool fairStart = false;  // a live trial's; a recording never waits
    bool waiting = true;
    bool restartedByR = false;  // the frame being played had an R
};

// --- Frame by frame, at the seams of the tick ---

// Starts a frame.
void beginFrame(SessionLog& log);
// Notes an event the drain is about to handle.
void noteEvent(SessionLog& log, const InputEvent& event);
// Notes the arrows the steering step reads.
void noteHeldKeys(SessionLog& log, const HeldKeys& keys);
// Ends the frame the tick has recorded: keeps it, and notes a restart by a spike (the next run
// begins with the next frame) and a win; after a restart, by R or a spike, the session waits.
// Returns whether the current run won in this frame.
bool endFrame(SessionLog& log, const FrameRecord& record);

// One recorded frame through the tick, noted in the log as the live session notes it. Returns
// whether the current run won in it.
bool tickNoted(SessionLog& log, FrameRecord& record, const DemoFrame& frame, std::ostream& out);

// Whether an event ends a live session's wait: an arrow's press or a command key (P, D, R, S, L,
// V). The arrows' presses count so that a tap shorter than a frame starts the run too.
bool endsWait(const InputEvent& event);
// Whether a live frame with this input runs: always while a run is under way; while the session
// waits, only for a held arrow or an event that ends the wait.
template <typename Events>
bool frameRuns(const SessionLog& log, const Events& events, const HeldKeys& held) {
    if (!log.fairStart || !log.waiting || held != HeldKeys{}) {
        return true;
    }
    for (const InputEvent& event : events) {
        if (endsWait(event)) {
            return true;
        }
    }
    return false;
}

// What a waiting session shows: the state as it stands, noted as a frame's picture would note it
// but with nothing run (no clock, no motion, no touch): the bubble, the offsets, the near spikes,
// the overlays. After a spike's restart this is the new run at its start.
void noteStill(FrameRecord& record);

// One frame through the tick, its input noted in the log at the frame's two seams: each event
// noted, then handed to `handle(event)`, which runs its command; the arrows noted, then steered
// by. The one place where the log meets the tick, for the live session and the replays alike.
template <typename Events, typename Handle>
void tickNoting(SessionLog& log, FrameRecord& record, const Events& events, const HeldKeys& held,
                Handle&& handle) {
    beginFrame(log);
    tick(
        record,
        [&] {
            for (const InputEvent& event : events) {
                noteEvent(log, event);
                handle(event);
            }
        },
        [&] {
            noteHeldKeys(log, held);
            return held;
        });
}

// One frame of a live session, with the input gathered for it: unless the session waits, the
// frame runs through tickNoting(); while it waits, the record is noted still and the events are
// dropped. Returns whether the tick ran.
template <typename Events, typename Handle>
bool liveFrame(SessionLog& log, FrameRecord& record, const Events& events, const HeldKeys& held,
               Handle&& handle) {
    if (!frameRuns(log, events, held)) {
        noteStill(record);
        return false;
    }
    tickNoting(log, record, events, held, handle);
    return true;
}

// --- The current run ---

// Its frames so far, the frame just ended counted, also after its win: 0 in the frame a spike
// restarted the run, since the next run begins with the next frame.
std::uint32_t runAge(const SessionLog& log);
// Its time: its frames so far while it runs, its time once it has won.
std::uint32_t runFrames(const SessionLog& log);
// Whether it may be a best: it has loaded no snapshot saved before it began.
bool mayBeBest(const SessionLog& log);
// The won run as a demo of its own, from a fresh start to its win.
Demo wonRunDemo(const SessionLog& log);

// --- Whole demos ---

// Plays the demo from a fresh game beside the live one, which it leaves as it was, each frame
// noted in a log of its own as the live session notes it; `seen(log, record, won)` is told of
// each frame and returns whether to stop there.
template <typename Seen>
void replayBeside(const Demo& demo, Seen&& seen) {
    const GameStateCopy live = copyGameState();
    startState();
    SessionLog log;
    FrameRecord record;
    std::ostream silent(nullptr);
    bool stop = false;
    for (auto run = demo.runs().begin(); run != demo.runs().end() && !stop; ++run) {
        for (std::uint32_t n = 0; n < run->count && !stop; ++n) {
            stop = seen(log, record, tickNoted(log, record, run->frame, silent));
        }
    }
    restoreGameState(live);
}

// A winning run and its time: the demo that replays it from a fresh start.
struct WinningRun {
    std::uint32_t time = 0;  // 0: none
    Demo demo;
};

// The fastest run of a demo that may be a best, found by playing the demo from a fresh game
// beside the live one, which it leaves as it was; a tie keeps the earlier run.
WinningRun fastestRun(const Demo& demo);

// Whether the demo, played from a fresh game, wins in exactly `time` frames, all its own, with no
// restart: what a best must do.
bool winsAsABest(const Demo& demo, std::uint32_t time);

// A time in frames as seconds to the hundredth: 719 frames is "11.98".
std::string secondsText(std::uint32_t frames);
// The difference of two times, signed, in seconds to the hundredth: "-0.52", "+1.03".
std::string differenceText(std::uint32_t frames, std::uint32_t than);

}  // namespace driftle
