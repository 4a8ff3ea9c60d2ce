/*
 * Keeps the account of a session's runs while the tick plays, and cuts a won run back out of it as
 * a demo. For each frame, beginFrame, noteEvent, noteHeldKeys and endFrame run in that order, and
 * endFrame stores the frame and moves the played count on. Where a run starts and its time are
 * positions in that stored sequence, which is how wonRunDemo finds its frames. Replays go through
 * the same calls by way of tickNoted, so fastestRun reads its log just as a live session would.
 */
#include "trial/log.h"

#include <cmath>
#include <cstdio>

#include "sim/commands.h"
#include "sim/replay.h"
#include "sim/state.h"

namespace driftle {

namespace {

// Leaves the waiting flag alone, since endFrame sets it from what happened in the whole frame.
void beginRun(SessionLog& log, const RunStart& start) {
    ++log.runs;
    log.start = start;
    log.saved = false;
    log.loadedEarlier = false;
    log.won = false;
    log.time = 0;
}

// The seconds of a number of frames, to the hundredth, with the given format.
std::string secondsOf(double frames, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, frames / kFrameRate);
    return text;
}

}  // namespace

// The R flag is cleared here and not in endFrame, so that code run after the frame, such as
// noteGates, can still read it.
void beginFrame(SessionLog& log) {
    log.frame.events.clear();
    log.frame.held = {};
    log.restartedByR = false;
}

void noteEvent(SessionLog& log, const InputEvent& event) {
    recordInput(event, log.frame);
    // recordInput has already stored the R, so the size is the index just past it: an R stored as
    // the third event gives 3. The pause and the cap are read before the R is handled but after
    // the events ahead of it were, so a P earlier in the frame counts.
    if (event.isPress(Key::R)) {
        // The run begins with the events after this one; R leaves the pause and the cap alone.
        beginRun(log, {log.played, log.frame.events.size(), pause, v});
        log.restartedByR = true;
    } else if (event.isPress(Key::S)) {
        log.saved = true;
    } else if (event.isPress(Key::L) && !log.saved) {
        log.loadedEarlier = true;
    }
}

void noteHeldKeys(SessionLog& log, const HeldKeys& keys) {
    log.frame.held = keys;
}

bool endFrame(SessionLog& log, const FrameRecord& record) {
    // After the first refusal no later frame is tried, so the demo stays an unbroken beginning of
    // the session while the played count goes on.
    if (log.full == Demo::Append::Ok) {
        log.full = log.demo.append(log.frame);
    }
    const std::uint32_t index = log.played++;
    // The wait ends with the first frame that steers; a command key alone runs its frame only.
    bool steered = log.frame.held != HeldKeys{};
    for (const InputEvent& event : log.frame.events) {
        steered = steered || event.isPress(Key::Left) || event.isPress(Key::Right) ||
                  event.isPress(Key::Up) || event.isPress(Key::Down);
    }
    log.waiting = log.restartedByR || record.spikeRestarted || (log.waiting && !steered);
    if (record.spikeRestarted) {
        // The played count has already moved on, so the new run starts at the next frame with all
        // of its events. Returning here means a frame with a spike restart never reports a win.
        beginRun(log, {log.played, 0, pause, v});
        return false;
    }
    if (!log.won && wygrana != 0) {
        log.won = true;
        // Both ends count: a run starting at frame 100 and won in frame 818 took 719. A won run's
        // time is therefore at least 1, which leaves 0 free to mean none.
        log.time = index - log.start.frame + 1;
        return true;
    }
    return false;
}

bool tickNoted(SessionLog& log, FrameRecord& record, const DemoFrame& frame, std::ostream& out) {
    tickNoting(log, record, frame.events, frame.held,
               [&](const InputEvent& event) { (void)handleInput(event, out); });
    return endFrame(log, record);
}

bool endsWait(const InputEvent& event) {
    if (event.kind != InputEvent::KeyPress) {
        return false;
    }
    const Key key = static_cast<Key>(event.key);
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
           isCommandKey(key);
}

void noteStill(FrameRecord& record) {
    refreshClock(record);
    notePlacement(record);
    record.spikeRestarted = false;
    // The record is reused from frame to frame and the loop appends, so the count must start from
    // 0.
    record.spikes.count = 0;
    // The spike pass's nearness, in its order, without its touch.
    for (int i = firstSpike(); i > 0; --i) {
        const float dx = x - cx[i] - xt;
        const float dy = y - cy[i] - yt;
        if (i <= kLastDrawnSpike && std::fabs(dx) <= kNearBox && std::fabs(dy) <= kNearBox) {
            record.spikes.at[record.spikes.count++] = {i, cx[i] + xt, cy[i] + yt};
        }
    }
    noteOverlays(record);
}

std::uint32_t runAge(const SessionLog& log) {
    return log.played - log.start.frame;
}

// The age keeps growing while frames are played after a win; the stored time does not.
std::uint32_t runFrames(const SessionLog& log) {
    return log.won ? log.time : runAge(log);
}

bool mayBeBest(const SessionLog& log) {
    return !log.loadedEarlier;
}

// Meant for a log whose current run has won. The stored runs of equal frames are unrolled to count
// single frames: start 100 and time 719 take frames 100 to 818.
Demo wonRunDemo(const SessionLog& log) {
    Demo run;
    const std::uint32_t first = log.start.frame;
    const std::uint32_t end = first + log.time;
    std::uint32_t index = 0;
    for (const DemoRun& same : log.demo.runs()) {
        for (std::uint32_t n = 0; n < same.count && index < end; ++n, ++index) {
            if (index < first) {
                continue;
            }
            if (index > first) {
                run.append(same.frame);
                continue;
            }
            // The first frame: what reset() left of the state as a fresh start would have it,
            // then the run's own events.
            DemoFrame opening;
            opening.held = same.frame.held;
            if (log.start.cap == kSlowCap) {
                opening.events.push_back(InputEvent::press(Key::V));
            }
            if (log.start.paused) {
                opening.events.push_back(InputEvent::press(Key::P));
            }
            // Drops the events up to and including the R, which would otherwise restart the run
            // again. The start may equal the number of events, and then nothing is added.
            opening.events.insert(
                opening.events.end(),
                same.frame.events.begin() + static_cast<std::ptrdiff_t>(log.start.event),
                same.frame.events.end());
            run.append(opening);
        }
    }
    return run;
}

WinningRun fastestRun(const Demo& demo) {
    WinningRun fastest;
    replayBeside(demo, [&](const SessionLog& log, const FrameRecord&, bool won) {
        // The strict comparison lets the earlier of two equal runs stand. The demo is cut out at
        // once, before a restart overwrites the run's start and time.
        if (won && mayBeBest(log) && (fastest.time == 0 || log.time < fastest.time)) {
            fastest = {log.time, wonRunDemo(log)};
        }
        return false;
    });
    return fastest;
}

bool winsAsABest(const Demo& demo, std::uint32_t time) {
    const CheckResult result = checkAside(demo);
    // Equal frames and win mean that nothing follows the win; a time of 0 is refused.
    return time > 0 && result.frames == time && result.won == time && result.restarts == 0;
}

std::string secondsText(std::uint32_t frames) {
    return secondsOf(frames, "%.2f");
}

std::string differenceText(std::uint32_t frames, std::uint32_t than) {
    // Converted before subtracting because the unsigned difference would wrap: 688 against 719 is
    // -31 frames, "-0.52".
    return secondsOf(static_cast<double>(frames) - static_cast<double>(than), "%+.2f");
}

}  // namespace driftle
