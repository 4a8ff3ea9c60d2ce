// The demo file: what the writer writes, what the reader accepts, and every way a hostile file is
// refused with its line and reason.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/demo_file.h"

namespace driftle {
namespace {

// Builds demos in memory, writes them to a string and reads strings back, so that writer and
// reader are tested without a file on disk. The helpers key(), of() and held() make single events
// and frames, session() joins them into one small demo, and written() and read() wrap the two
// directions. The reader's tests feed it text at the bounds and just past them, and expect the
// line and reason of the first fault. The last tests hold append() to the same bounds, so that
// what it accepts can be written and read again.
InputEvent key(int code) {
    InputEvent e;
    e.kind = InputEvent::KeyPress;
    e.key = static_cast<std::int8_t>(code);
    return e;
}

InputEvent of(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

DemoFrame held(bool left, bool right, bool up, bool down) {
    DemoFrame f;
    f.held.left = left;
    f.held.right = right;
    f.held.up = up;
    f.held.down = down;
    return f;
}

std::string written(const Demo& demo) {
    std::ostringstream out;
    EXPECT_TRUE(writeDemo(out, demo));
    return out.str();
}

bool read(const std::string& text, Demo& demo, DemoError& error) {
    std::istringstream in(text);
    return readDemo(in, demo, error);
}

// A small session: idle frames, a climb to the right, D and P, a mouse move, then Escape.
Demo session() {
    Demo demo;
    EXPECT_EQ(demo.append(DemoFrame(), 3), Demo::Append::Ok);
    EXPECT_EQ(demo.append(held(false, true, true, false), 19), Demo::Append::Ok);
    // Appended twice below, and the two equal frames become one line ending in *2. Their five
    // events count twice, which with the final Escape makes 11.
    DemoFrame commands = held(true, false, false, true);
    commands.events = {key(3), of(InputEvent::MouseMove), key(15), key(-1),
                       of(InputEvent::MouseButton)};
    EXPECT_EQ(demo.append(commands), Demo::Append::Ok);
    EXPECT_EQ(demo.append(commands), Demo::Append::Ok);
    EXPECT_EQ(demo.append(DemoFrame()), Demo::Append::Ok);
    DemoFrame last;
    last.events = {key(36)};
    EXPECT_EQ(demo.append(last), Demo::Append::Ok);
    return demo;
}

// Arrows are written in the order L, R, U, D, a lone dash means that none is held, and a count of
// 1 is left out. The end line holds the total: 3 + 19 + 2 + 1 + 1 = 26.
const char* const kSessionText =
    "driftle-demo 1\n"
    "- *3\n"
    "RU *19\n"
    "LD k3 m k15 k-1 b *2\n"
    "-\n"
    "- k36\n"
    "end 26\n";

TEST(DemoFile, WritesOneLinePerRunOfIdenticalFrames) {
    const Demo demo = session();
    EXPECT_EQ(demo.frames(), 26u);
    EXPECT_EQ(demo.events(), 11u);
    EXPECT_EQ(written(demo), kSessionText);
}

TEST(DemoFile, ReadsBackWhatItWrote) {
    const Demo demo = session();
    Demo copy;
    DemoError error;
    ASSERT_TRUE(read(written(demo), copy, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(copy.runs().size(), demo.runs().size());
    // The totals alone would not show two runs swapped or an event changed, so each run's count
    // and frame are compared.
    for (std::size_t i = 0; i < demo.runs().size(); ++i) {
        EXPECT_EQ(copy.runs()[i].count, demo.runs()[i].count) << "run " << i;
        EXPECT_TRUE(copy.runs()[i].frame == demo.runs()[i].frame) << "run " << i;
    }
    EXPECT_EQ(copy.frames(), 26u);
    EXPECT_TRUE(copy.ended());
}

TEST(DemoFile, AcceptsTheBoundsThemselves) {
    // A line of exactly the longest length.
    std::string events = "LR";
    // Each step adds two characters to a start of two, so the line reaches exactly 4096. A start
    // of odd length would stop one short and fail the assertion below.
    while (events.size() + 2 <= kDemoMaxLine) {
        events += " m";
    }
    ASSERT_EQ(events.size(), kDemoMaxLine);
    // 5184000 frames are 24 hours at 60 a second. The third case reaches that total over two
    // lines, which shows that the bound holds for the sum and that the frame that meets it is
    // still accepted.
    const std::string cases[] = {
        "driftle-demo 1\nend 0\n",
        "driftle-demo 1\n- *5184000\nend 5184000\n",
        "driftle-demo 1\n- *5183999\nLRUD k100 k0\nend 5184000\n",
        "driftle-demo 1\n" + events + "\nend 1\n",
        // Lines need not be folded: two equal lines are read as one run.
        "driftle-demo 1\nU\nU *2\nend 3\n",
    };
    for (const std::string& text : cases) {
        Demo demo;
        DemoError error;
        EXPECT_TRUE(read(text, demo, error)) << text.substr(0, 60) << "\n"
                                             << error.line << ": " << error.reason;
    }
}

TEST(DemoFile, RefusesEveryMalformedFileWithItsLineAndReason) {
    // A row of U's is not a valid set of arrows either, so this case also shows that the length is
    // checked before the contents.
    const std::string longLine(kDemoMaxLine + 1, 'U');
    std::string tooManyEvents = "driftle-demo 1\n";
    std::string line = "- ";
    for (int i = 0; i < 1000; ++i) {
        line += "m ";
    }
    line += "*5000\n";
    for (int i = 0; i < 4; ++i) {
        tooManyEvents += line;
    }
    tooManyEvents += "end 20000\n";
    struct Case {
        std::string text;
        std::size_t line;
        const char* reason;
    };
    const Case cases[] = {
        {"", 1, "empty file"},
        {"\n", 1, "not a Driftle demo"},
        {"driftle-demo\n", 1, "not a Driftle demo"},
        {"DRIFTLE-DEMO 1\n- \nend 1\n", 1, "not a Driftle demo"},
        {"driftle-demo 2\nend 0\n", 1, "unsupported version '2'"},
        {"driftle-demo 1", 1, "truncated: the last line has no line feed"},
        {"driftle-demo 1\n", 2, "truncated: no end line"},
        {"driftle-demo 1\n- *3\nRU", 3, "truncated: the last line has no line feed"},
        {"driftle-demo 1\n- *3\nRU\n", 4, "truncated: no end line"},
        {"driftle-demo 1\n- *3\nend 4\n", 3,
         "the end line counts 4 frames, the lines above hold 3"},
        {"driftle-demo 1\nend\n", 2, "the end line must be 'end FRAMES'"},
        {"driftle-demo 1\nend 01\n", 2, "the end line must be 'end FRAMES'"},
        {"driftle-demo 1\nend 0\n-\n", 3, "text after the end line"},
        {"driftle-demo 1\nx\nend 1\n", 2, "must start with the held arrows"},
        {"driftle-demo 1\nUL\nend 1\n", 2, "must start with the held arrows"},
        {"driftle-demo 1\nUU\nend 1\n", 2, "must start with the held arrows"},
        {"driftle-demo 1\nk3\nend 1\n", 2, "must start with the held arrows"},
        {"driftle-demo 1\n- q\nend 1\n", 2, "unknown token 'q'"},
        {"driftle-demo 1\n- k101\nend 1\n", 2, "unknown token 'k101'"},
        {"driftle-demo 1\n- k-2\nend 1\n", 2, "unknown token 'k-2'"},
        {"driftle-demo 1\n- k03\nend 1\n", 2, "unknown token 'k03'"},
        {"driftle-demo 1\n- k\nend 1\n", 2, "unknown token 'k'"},
        {"driftle-demo 1\n- mm\nend 1\n", 2, "unknown token 'mm'"},
        {"driftle-demo 1\n-  m\nend 1\n", 2, "empty token"},
        {"driftle-demo 1\n- m \nend 1\n", 2, "empty token"},
        {"driftle-demo 1\n *2\nend 2\n", 2, "empty token"},
        {"driftle-demo 1\n- *2 m\nend 2\n", 2, "the count must be the last token"},
        {"driftle-demo 1\n- *0\nend 0\n", 2, "bad count '*0'"},
        {"driftle-demo 1\n- *\nend 0\n", 2, "bad count '*'"},
        {"driftle-demo 1\n- *-1\nend 0\n", 2, "bad count '*-1'"},
        {"driftle-demo 1\n- *5184001\nend 5184001\n", 2, "bad count '*5184001'"},
        {"driftle-demo 1\n- *99999999999999999999\nend 1\n", 2, "bad count"},
        {"driftle-demo 1\n- *5184000\nU\nend 5184001\n", 3, "more than 5184000 frames (24 hours)"},
        {tooManyEvents, 5, "more than 16777216 events"},
        {"driftle-demo 1\n" + longLine + "\nend 1\n", 2, "line longer than 4096 bytes"},
        // Saved by an editor on Windows: its line ends and byte-order mark are named.
        {"driftle-demo 1\r\nend 0\r\n", 1, "Windows line end (CR LF) in column 15"},
        {"driftle-demo 1\n- *3\r\nend 3\n", 2, "Windows line end (CR LF) in column 5"},
        {"\xef\xbb\xbf"
         "driftle-demo 1\nend 0\n",
         1, "a UTF-8 byte-order mark at the start"},
        {"\xef\xbb"
         "driftle-demo 1\nend 0\n",
         1, "unexpected byte 0xef in column 1"},
        {"driftle-demo 1\r-\nend 1\n", 1, "unexpected byte 0x0d in column 15"},
        {"driftle-demo 1\n-\t\nend 1\n", 2, "unexpected byte 0x09 in column 2"},
        {std::string("driftle-demo 1\n-\0\nend 1\n", 21), 2, "unexpected byte 0x00 in column 2"},
        {"\x89PNG\r\n\x1a\n", 1, "unexpected byte 0x89 in column 1"},
        {"driftle-demo 1\n- k36\n-\nend 2\n", 3, "a frame after the one that ended the game"},
        {"driftle-demo 1\n- c *2\nend 2\n", 2, "a frame after the one that ended the game"},
        // Nothing is handled after Escape or a close in the same frame.
        {"driftle-demo 1\n- k36 k3\nend 1\n", 2, "an event after the one that ended the game"},
        {"driftle-demo 1\nU c m\nend 1\n", 2, "an event after the one that ended the game"},
        {"driftle-demo 1\n- k36 k36\nend 1\n", 2, "an event after the one that ended the game"},
    };
    for (const Case& c : cases) {
        Demo demo;
        DemoError error;
        EXPECT_FALSE(read(c.text, demo, error)) << "accepted: " << c.text.substr(0, 60);
        EXPECT_EQ(error.line, c.line) << c.text.substr(0, 60) << "\n" << error.reason;
        // The expected text is searched for within the reason, so a case may give only a part of
        // it, as the 20-digit count does.
        EXPECT_NE(error.reason.find(c.reason), std::string::npos)
            << c.text.substr(0, 60) << "\nexpected: " << c.reason << "\ngot: " << error.reason;
    }
}

TEST(DemoFile, AppendKeepsEveryLineWithinItsBound) {
    // A frame whose line is just short of the bound: folding a second copy would lengthen it by
    // " *2", so the copy goes on a line of its own.
    DemoFrame busy;
    // With no arrows held, a line is one dash and two characters per event, so the loop stops at
    // 4095. Folding a copy in would make 4098, and the one event added further down makes 4097,
    // which is refused with the count of frames still 2.
    while (demoLineLength(busy, 1) + 2 <= kDemoMaxLine) {
        busy.events.push_back(of(InputEvent::MouseMove));
    }
    Demo demo;
    ASSERT_EQ(demo.append(busy), Demo::Append::Ok);
    ASSERT_EQ(demo.append(busy), Demo::Append::Ok);
    EXPECT_EQ(demo.runs().size(), 2u);
    busy.events.push_back(of(InputEvent::MouseMove));
    EXPECT_EQ(demo.append(busy), Demo::Append::LineTooLong);
    EXPECT_EQ(demo.frames(), 2u);

    Demo copy;
    DemoError error;
    EXPECT_TRUE(read(written(demo), copy, error)) << error.line << ": " << error.reason;
}

TEST(DemoFile, AppendRefusesWhatWouldPassABoundAndChangesNothing) {
    Demo demo;
    // One frame short of the bound, so 2 more are refused as a whole, without keeping the one that
    // would have fitted, and 1 more is accepted.
    ASSERT_EQ(demo.append(DemoFrame(), kDemoMaxFrames - 1), Demo::Append::Ok);
    EXPECT_EQ(demo.append(DemoFrame(), 2), Demo::Append::TooManyFrames);
    EXPECT_EQ(demo.frames(), kDemoMaxFrames - 1);
    EXPECT_EQ(demo.append(DemoFrame()), Demo::Append::Ok);
    EXPECT_EQ(demo.append(DemoFrame()), Demo::Append::TooManyFrames);

    Demo ended;
    DemoFrame close;
    close.events = {of(InputEvent::Close)};
    // A count of 2 would put a second frame after the one that closed the game. Nothing is kept
    // from the refusal, so the same frame can then go in once.
    EXPECT_EQ(ended.append(close, 2), Demo::Append::AfterEnd);
    ASSERT_EQ(ended.append(close), Demo::Append::Ok);
    EXPECT_EQ(ended.append(DemoFrame()), Demo::Append::AfterEnd);
    EXPECT_EQ(ended.frames(), 1u);

    Demo late;
    DemoFrame escapeThenD;
    // Order within the frame decides: Escape as the last event is accepted, as in session(), but
    // here D comes after it.
    escapeThenD.events = {InputEvent::press(Key::Escape), InputEvent::press(Key::D)};
    EXPECT_EQ(late.append(escapeThenD), Demo::Append::AfterEnd);
    EXPECT_EQ(late.frames(), 0u);
}

}  // namespace
}  // namespace driftle
