#include "sim/demo_file.h"

#include <cstdio>
#include <iterator>
#include <streambuf>

namespace driftle {

namespace {

constexpr std::size_t kShownToken = 24;  // a refused token is quoted up to this length

// Reads one line without its line feed. Returns false at the end of the input when nothing is
// left. A line longer than the bound, a byte that is not printable ASCII, or a last line without
// its line feed is a fault, reported in `fault`.
bool readLine(std::streambuf& in, std::string& line, std::string& fault) {
    line.clear();
    fault.clear();
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (!line.empty()) {
                fault = "truncated: the last line has no line feed";
            }
            return !line.empty();
        }
        if (c == '\n') {
            return true;
        }
        if (c == '\r' && in.sgetc() == '\n') {
            fault = "Windows line end (CR LF) in column " + std::to_string(line.size() + 1) +
                    ": a demo's lines end with a line feed alone";
            return true;
        }
        if (c < 0x20 || c > 0x7e) {
            char text[64];
            std::snprintf(text, sizeof text, "unexpected byte 0x%02x in column %zu", c,
                          line.size() + 1);
            fault = text;
            return true;
        }
        if (line.size() == kDemoMaxLine) {
            fault = "line longer than " + std::to_string(kDemoMaxLine) + " bytes";
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

std::string quoted(const std::string& token) {
    if (token.size() <= kShownToken) {
        return "'" + token + "'";
    }
    return "'" + token.substr(0, kShownToken) + "...'";
}

// A decimal number without sign or leading zero, at most `limit`. Returns false otherwise.
bool parseCount(const std::string& digits, std::uint32_t limit, std::uint32_t& value) {
    if (digits.empty() || digits.size() > 10 || (digits[0] == '0' && digits.size() > 1)) {
        return false;
    }
    std::uint64_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (n > limit) {
        return false;
    }
    value = static_cast<std::uint32_t>(n);
    return true;
}

// The held arrows, as a line spells them: these letters, in this order.
struct ArrowLetter {
    char letter;
    bool HeldKeys::*key;
};
constexpr ArrowLetter kArrows[] = {
    {'L', &HeldKeys::left}, {'R', &HeldKeys::right}, {'U', &HeldKeys::up}, {'D', &HeldKeys::down}};

// The held arrows: "-" for none, else the letters, each at most once and in their order.
bool parseHeld(const std::string& token, HeldKeys& held) {
    if (token == "-") {
        return true;
    }
    std::size_t next = 0;
    for (const char c : token) {
        while (next < std::size(kArrows) && kArrows[next].letter != c) {
            ++next;
        }
        if (next == std::size(kArrows)) {
            return false;
        }
        held.*kArrows[next++].key = true;
    }
    return !token.empty();
}

// The letters of the held arrows, or "-" for none.
std::string heldLetters(const HeldKeys& held) {
    std::string letters;
    for (const ArrowLetter& arrow : kArrows) {
        if (held.*arrow.key) {
            letters.push_back(arrow.letter);
        }
    }
    return letters.empty() ? "-" : letters;
}

bool parseEvent(const std::string& token, InputEvent& event) {
    if (token == "m" || token == "b" || token == "c") {
        event.kind = token == "m"   ? InputEvent::MouseMove
                     : token == "b" ? InputEvent::MouseButton
                                    : InputEvent::Close;
        event.key = 0;
        return true;
    }
    if (token.size() < 2 || token[0] != 'k') {
        return false;
    }
    if (token == "k-1") {
        event.kind = InputEvent::KeyPress;
        event.key = -1;
        return true;
    }
    std::uint32_t code = 0;
    if (!parseCount(token.substr(1), kKeyCodes - 1, code)) {
        return false;
    }
    event.kind = InputEvent::KeyPress;
    event.key = static_cast<std::int8_t>(code);
    return true;
}

// One frame line: the held arrows, the events, and last an optional "*COUNT".
bool parseFrameLine(const std::string& line, DemoFrame& frame, std::uint32_t& count,
                    std::string& fault) {
    frame = DemoFrame();
    count = 1;
    std::size_t start = 0;
    bool first = true;
    bool counted = false;
    for (;;) {
        const std::size_t space = line.find(' ', start);
        const std::string token =
            line.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (token.empty()) {
            fault = "empty token (two spaces in a row, or a space at an end of the line)";
            return false;
        }
        if (counted) {
            fault = "the count must be the last token of its line";
            return false;
        }
        if (first) {
            if (!parseHeld(token, frame.held)) {
                fault =
                    "the line must start with the held arrows ('-', or L, R, U, D in that "
                    "order), not " +
                    quoted(token);
                return false;
            }
            first = false;
        } else if (token[0] == '*') {
            if (!parseCount(token.substr(1), kDemoMaxFrames, count) || count == 0) {
                fault = "bad count " + quoted(token) + " (1 to " + std::to_string(kDemoMaxFrames) +
                        " frames)";
                return false;
            }
            counted = true;
        } else {
            InputEvent event;
            if (!parseEvent(token, event)) {
                fault = "unknown token " + quoted(token);
                return false;
            }
            if (frame.endsGame()) {
                fault = "an event after the one that ended the game (Escape or close) in its frame";
                return false;
            }
            frame.events.push_back(event);
        }
        if (space == std::string::npos) {
            return true;
        }
        start = space + 1;
    }
}

// An event as a line spells it.
std::string eventToken(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::KeyPress:
            return "k" + std::to_string(e.key);
        case InputEvent::MouseMove:
            return "m";
        case InputEvent::MouseButton:
            return "b";
        case InputEvent::Close:
            return "c";
    }
    return "";
}

}  // namespace

std::size_t demoLineLength(const DemoFrame& frame, std::uint32_t count) {
    std::size_t length = heldLetters(frame.held).size();
    for (const InputEvent& e : frame.events) {
        length += 1 + eventToken(e).size();
    }
    if (count > 1) {
        length += 2 + std::to_string(count).size();
    }
    return length;
}

bool DemoFrame::endsGame() const {
    for (const InputEvent& e : events) {
        if (e.endsGame()) {
            return true;
        }
    }
    return false;
}

Demo::Append Demo::append(const DemoFrame& frame, std::uint32_t count) {
    if (ended() || (count > 1 && frame.endsGame())) {
        return Append::AfterEnd;
    }
    for (std::size_t i = 0; i + 1 < frame.events.size(); ++i) {
        if (frame.events[i].endsGame()) {
            return Append::AfterEnd;  // nothing is handled after the event that ends the game
        }
    }
    if (count > kDemoMaxFrames - frames_) {
        return Append::TooManyFrames;
    }
    const std::uint64_t added = static_cast<std::uint64_t>(count) * frame.events.size();
    if (added > kDemoMaxEvents - events_) {
        return Append::TooManyEvents;
    }
    if (demoLineLength(frame, count) > kDemoMaxLine) {
        return Append::LineTooLong;
    }
    // Folded into the run before it when that run's line stays within the bound.
    if (!runs_.empty() && runs_.back().frame == frame &&
        demoLineLength(frame, runs_.back().count + count) <= kDemoMaxLine) {
        runs_.back().count += count;
    } else {
        runs_.push_back(DemoRun{frame, count});
    }
    frames_ += count;
    events_ += static_cast<std::uint32_t>(added);
    return Append::Ok;
}

namespace {

// The first line: the format's name and its version. Editors on Windows may start a text with a
// byte-order mark: it is named. Returns why the line is refused, or nothing.
std::string readHeader(std::streambuf& buffer) {
    const std::string mark = "\xef\xbb\xbf";
    if (buffer.sgetc() == static_cast<unsigned char>(mark[0])) {
        std::string start;
        for (std::size_t i = 0; i < mark.size() && buffer.sgetc() != std::char_traits<char>::eof();
             ++i) {
            start.push_back(static_cast<char>(buffer.sbumpc()));
        }
        return start == mark
                   ? "a UTF-8 byte-order mark at the start: a demo is plain ASCII, without one"
                   : "unexpected byte 0xef in column 1";
    }
    std::string line;
    std::string fault;
    if (!readLine(buffer, line, fault)) {
        return "empty file";
    }
    const std::string header = std::string(kDemoMagic) + " " + std::to_string(kDemoVersion);
    if (!fault.empty() || line == header) {
        return fault;
    }
    const std::string prefix = std::string(kDemoMagic) + " ";
    if (line.compare(0, prefix.size(), prefix) == 0) {
        return "unsupported version " + quoted(line.substr(prefix.size())) +
               " (this program reads version " + std::to_string(kDemoVersion) + ")";
    }
    return "not a Driftle demo: the first line must be '" + header + "'";
}

// Why a demo would not take the frames of one line.
std::string appendFault(Demo::Append result) {
    switch (result) {
        case Demo::Append::Ok:
            break;
        case Demo::Append::TooManyFrames:
            return "more than " + std::to_string(kDemoMaxFrames) + " frames (24 hours)";
        case Demo::Append::TooManyEvents:
            return "more than " + std::to_string(kDemoMaxEvents) + " events";
        case Demo::Append::LineTooLong:
            return "line longer than " + std::to_string(kDemoMaxLine) + " bytes";
        case Demo::Append::AfterEnd:
            return "a frame after the one that ended the game (Escape or close)";
    }
    return "";
}

// The frame lines, up to and with the end line, which must count them; `number` is the line read
// last. Returns why a line is refused, or nothing.
std::string readFrames(std::streambuf& buffer, Demo& demo, std::size_t& number) {
    std::string line;
    std::string fault;
    DemoFrame frame;
    std::uint32_t count = 0;
    for (;;) {
        ++number;
        if (!readLine(buffer, line, fault)) {
            return "truncated: no end line";
        }
        if (!fault.empty()) {
            return fault;
        }
        if (line.compare(0, 4, "end ") == 0 || line == "end") {
            std::uint32_t declared = 0;
            if (line.size() < 5 || !parseCount(line.substr(4), kDemoMaxFrames, declared)) {
                return "the end line must be 'end FRAMES'";
            }
            if (declared != demo.frames()) {
                return "the end line counts " + std::to_string(declared) +
                       " frames, the lines above hold " + std::to_string(demo.frames());
            }
            return "";
        }
        if (!parseFrameLine(line, frame, count, fault)) {
            return fault;
        }
        fault = appendFault(demo.append(frame, count));
        if (!fault.empty()) {
            return fault;
        }
    }
}

}  // namespace

bool readDemo(std::istream& in, Demo& demo, DemoError& error) {
    demo = Demo();
    std::streambuf* const buffer = in.rdbuf();
    std::size_t number = 1;
    std::string fault = buffer == nullptr ? "cannot be read" : readHeader(*buffer);
    if (fault.empty()) {
        fault = readFrames(*buffer, demo, number);
    }
    // Nothing may follow the end line.
    if (fault.empty() && buffer->sgetc() != std::char_traits<char>::eof()) {
        ++number;
        fault = "text after the end line";
    }
    if (!fault.empty()) {
        error.line = number;
        error.reason = fault;
        return false;
    }
    return true;
}

bool writeDemo(std::ostream& out, const Demo& demo) {
    out << kDemoMagic << ' ' << kDemoVersion << '\n';
    for (const DemoRun& run : demo.runs()) {
        out << heldLetters(run.frame.held);
        for (const InputEvent& e : run.frame.events) {
            out << ' ' << eventToken(e);
        }
        if (run.count > 1) {
            out << " *" << run.count;
        }
        out << '\n';
    }
    out << "end " << demo.frames() << '\n';
    return static_cast<bool>(out);
}

}  // namespace driftle
