// The demo file: a run's input, frame by frame, as text. Reading is strict and bounded, since a
// demo comes from somewhere else; writing folds repeated frames into one line. Knows nothing of
// windows or graphics: it is part of the simulation, which the fuzz target links alone. The
// format is described in docs/demo-format.md.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "sim/input.h"

namespace driftle {

// The first line of every demo: the format's name and its version.
constexpr const char* kDemoMagic = "driftle-demo";
constexpr int kDemoVersion = 1;
// Bounds of what a file may ask for: 24 hours of frames at 60 a second, lines of at most 4096
// bytes (the line feed not counted), and at most 2^24 events in all.
constexpr std::uint32_t kDemoMaxFrames = 24u * 60u * 60u * 60u;
constexpr std::size_t kDemoMaxLine = 4096;
constexpr std::uint32_t kDemoMaxEvents = 1u << 24;

// One frame's input: its events in the order the drain handled them, then the arrows the
// steering step read.
struct DemoFrame {
    std::vector<InputEvent> events;
    HeldKeys held;

    bool operator==(const DemoFrame& o) const { return held == o.held && events == o.events; }
    bool operator!=(const DemoFrame& o) const { return !(*this == o); }
    // Whether one of its events ends the game: then it is the demo's last frame.
    bool endsGame() const;
};

// `count` identical frames in a row.
struct DemoRun {
    DemoFrame frame;
    std::uint32_t count = 1;
};

// A whole demo, as runs of identical frames. Appending keeps it folded and within the bounds.
class Demo {
public:
    const std::vector<DemoRun>& runs() const { return runs_; }
    std::uint32_t frames() const { return frames_; }
    std::uint32_t events() const { return events_; }
    // Whether the last frame ended the game: nothing may follow it.
    bool ended() const { return !runs_.empty() && runs_.back().frame.endsGame(); }

    enum class Append { Ok, TooManyFrames, TooManyEvents, LineTooLong, AfterEnd };
    // Adds `count` copies of `frame` after the others, unless that would pass a bound, need a
    // line longer than the bound, follow the frame that ended the game, or put an event after
    // the one that ends it; then it changes nothing.
    Append append(const DemoFrame& frame, std::uint32_t count = 1);

private:
    std::vector<DemoRun> runs_;
    std::uint32_t frames_ = 0;
    std::uint32_t events_ = 0;
};

// The length of the line that writes `count` copies of `frame`, its line feed not counted.
std::size_t demoLineLength(const DemoFrame& frame, std::uint32_t count);

// Where and why a file was refused: its line (1 for the first) and the reason.
struct DemoError {
    std::size_t line = 0;
    std::string reason;
};

// Reads a whole demo. On any fault returns false and says where, leaving `demo` unspecified.
bool readDemo(std::istream& in, Demo& demo, DemoError& error);

// Writes a demo in the format readDemo reads; returns whether every byte was written.
bool writeDemo(std::ostream& out, const Demo& demo);

}  // namespace driftle
