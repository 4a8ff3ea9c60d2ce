// Where a window opens on the screen, how the picture fills a window, and the player's settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "support/fresh_state.h"
#include "trial/settings.h"
#include "window/events.h"
#include "window/placement.h"
#include "window/screen.h"
#include "window/sound.h"

namespace driftle {
namespace {

namespace fs = std::filesystem;

// Each corner is half of what the window leaves free on that axis, and never below 0. On 1920x1080
// that is (1920 - 600) / 2 = 660 and (1080 - 650) / 2 = 215; on 800x600 the height gives -25,
// which becomes 0.
TEST(Placement, CentredOnEachAxisAndWhollyOnScreenWhereItFits) {
    const struct {
        sf::Vector2u screen, window;
        sf::Vector2i corner;
    } cases[] = {
        {{1920, 1080}, {600, 650}, {660, 215}},  // the library alone puts y at 635
        {{1366, 768}, {600, 650}, {383, 59}},   {{2560, 1440}, {600, 650}, {980, 395}},
        {{1080, 1920}, {600, 650}, {240, 635}},  // portrait
        {{800, 600}, {600, 650}, {100, 0}},      // too low: its top stays on screen
        {{500, 600}, {600, 650}, {0, 0}},       {{600, 650}, {600, 650}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centredOn(c.screen, c.window), c.corner)
            << c.screen.x << "x" << c.screen.y << " screen, " << c.window.x << "x" << c.window.y;
    }
}

TEST(Fit, WholeScaleWhereItFillsElseTheBindingAxisFilledAndCentred) {
    using Way = Screen::Way;
    const sf::Vector2u game{600, 650}, panelled{900, 650};  // the trial's picture with a panel
    const struct {
        sf::Vector2u window, picture;
        bool wholeScales;
        Way way;
        // In the Smooth rows this is the fill ratio rounded up to a whole number, while the Copied
        // rows with whole scales asked for round it down. 1920x1080 has the ratio 1080 / 650 =
        // 1.66, so it expects 2 when smooth and 1 when whole.
        unsigned scale;
        sf::Vector2u shown;
        // Half of the window's leftover on each axis, with a half pixel dropped: (1920 - 997) / 2
        // = 461.5 gives 461. It goes negative when the picture is larger than the window, so that
        // both edges are cut alike.
        sf::Vector2i origin;
    } cases[] = {
        {{600, 650}, game, false, Way::Direct, 1, {600, 650}, {0, 0}},
        {{1200, 1300}, game, false, Way::Copied, 2, {1200, 1300}, {0, 0}},
        // Between two scales: 1400 lines bind, 1292.3 columns rounded.
        {{1300, 1400}, game, false, Way::Smooth, 3, {1292, 1400}, {4, 0}},
        {{1300, 1400}, game, true, Way::Copied, 2, {1200, 1300}, {50, 50}},
        {{1920, 1080}, game, false, Way::Smooth, 2, {997, 1080}, {461, 0}},
        {{1920, 1080}, game, true, Way::Copied, 1, {600, 650}, {660, 215}},
        {{1920, 1200}, game, false, Way::Smooth, 2, {1108, 1200}, {406, 0}},
        {{2560, 1440}, game, false, Way::Smooth, 3, {1329, 1440}, {615, 0}},
        {{1366, 768}, game, false, Way::Smooth, 2, {709, 768}, {328, 0}},
        // Portrait: the width binds.
        {{1080, 1920}, game, false, Way::Smooth, 2, {1080, 1170}, {0, 375}},
        {{1080, 1920}, game, true, Way::Copied, 1, {600, 650}, {240, 635}},
        {{1200, 1920}, game, false, Way::Copied, 2, {1200, 1300}, {0, 310}},  // filled across
        {{1920, 650}, game, false, Way::Copied, 1, {600, 650}, {660, 0}},     // filled down
        // Too small a window: cut, centred, at scale 1.
        {{500, 600}, game, false, Way::Texture, 1, {600, 650}, {-50, -25}},
        {{1920, 600}, game, false, Way::Texture, 1, {600, 650}, {660, -25}},
        // A wider picture.
        {{900, 650}, panelled, false, Way::Direct, 1, {900, 650}, {0, 0}},
        {{1920, 1080}, panelled, false, Way::Smooth, 2, {1495, 1080}, {212, 0}},
        {{1080, 1920}, panelled, false, Way::Smooth, 2, {1080, 780}, {0, 570}},
        {{1200, 1920}, panelled, false, Way::Smooth, 2, {1200, 867}, {0, 526}},
        {{1800, 1300}, panelled, false, Way::Copied, 2, {1800, 1300}, {0, 0}},
    };
    for (const auto& c : cases) {
        const Fit fit = fitPicture(c.window, c.picture, c.wholeScales);
        SCOPED_TRACE(std::to_string(c.picture.x) + "x" + std::to_string(c.picture.y) + " in " +
                     std::to_string(c.window.x) + "x" + std::to_string(c.window.y) +
                     (c.wholeScales ? ", whole scales" : ""));
        EXPECT_EQ(fit.way, c.way);
        EXPECT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.shown, c.shown);
        EXPECT_EQ(fit.origin, c.origin);
    }
}

// The presses keep the order of `keys`. Pressing a key does not also hold it: a frame that should
// do both needs it in `held` too.
DemoFrame pressing(const std::vector<Key>& keys, HeldKeys held = {}) {
    DemoFrame frame;
    for (const Key k : keys) {
        frame.events.push_back(InputEvent::press(k));
    }
    frame.held = held;
    return frame;
}

// A session through the game's tick: the cues heard, with the frames (from 0) they are heard in.
struct Session {
    // The tick works on process-wide game state, so each session has to put it back to the start;
    // two sessions cannot be played side by side.
    Session() { startState(); }
    // The tick must come first, because it fills the log that frameCue then reads. The counter
    // goes up last, so a cue is stored under the frame just played, and after the call that frame
    // is `frame - 1`.
    bool play(const DemoFrame& f) {
        const bool won = tickNoted(log, record, f, silent);
        Cue cue;
        if (frameCue(follower, log, won, false, cue)) {
            heard.emplace_back(frame, cue);
        }
        ++frame;
        return won;
    }
    SessionLog log;
    FrameRecord record;
    std::ostringstream silent;
    // Lives as long as the session, so that frameCue gets the same follower on every frame.
    CueFollower follower;
    std::uint32_t frame = 0;
    std::vector<std::pair<std::uint32_t, Cue>> heard;
};

TEST(TrialCues, ARunStartsDiesAndWinsOnItsOwnFrame) {
    Session session;
    for (int i = 0; i < 10; ++i) {
        session.play(DemoFrame());
    }
    session.play(pressing({Key::R}));  // frame 10
    HeldKeys up;
    up.up = true;
    std::uint32_t death = 0;
    // A death of 0 means none yet, which is unambiguous because this loop starts at frame 11. The
    // limit of 400 frames turns a flight that meets no spike into a failed assertion below instead
    // of an endless loop.
    while (death == 0 && session.frame < 400) {
        session.play(pressing({}, up));
        if (session.record.spikeRestarted) {
            death = session.frame - 1;
        }
    }
    ASSERT_GT(death, 10u) << "Up held from the start pad meets a spike";
    for (int i = 0; i < 5; ++i) {
        session.play(DemoFrame());  // the run begun by the spike: its first frame is silent
    }
    // Taken before the demo is played, so it is the number of the demo's first frame, where the
    // next start cue is due.
    const std::uint32_t again = session.frame;
    DemoError error;
    const Demo fastest = testing::shippedDemo("fastest", error);
    ASSERT_GT(fastest.frames(), 0u) << error.reason;
    bool first = true;
    for (DemoFrame f : testing::framesOf(fastest)) {
        if (first) {
            // R goes in front of the frame's own events so that the run is restarted before any of
            // them act; the demo then plays from the start position and not from wherever the last
            // run stood.
            f.events.insert(f.events.begin(), InputEvent::press(Key::R));
            first = false;
        }
        session.play(f);
    }
    ASSERT_TRUE(session.log.won);
    // The whole list is compared, so an extra cue fails as much as a missing one. The run that the
    // spike begins adds no RunStart of its own after Death, and Win falls on the last frame
    // played.
    const std::vector<std::pair<std::uint32_t, Cue>> expected = {{0, Cue::RunStart},
                                                                 {10, Cue::RunStart},
                                                                 {death, Cue::Death},
                                                                 {again, Cue::RunStart},
                                                                 {session.frame - 1, Cue::Win}};
    EXPECT_EQ(session.heard, expected);
}

TEST(TrialCues, MMutesOnAnOddNumberOfPresses) {
    const Key m = keyOf(sf::Keyboard::M);
    // The table below is built from `m`, so a wrong mapping stops the test here instead of failing
    // row after row.
    ASSERT_EQ(m, Key::M);
    const struct {
        std::vector<Key> keys;
        bool mutes;
    } cases[] = {
        {{}, false}, {{m}, true}, {{m, m}, false}, {{Key::P, m, m, m}, true}, {{Key::P}, false}};
    // All the presses of a row fall in one frame, where they cancel in pairs: two M presses change
    // nothing, and three act as one, with P not counted.
    for (const auto& c : cases) {
        EXPECT_EQ(mutePressed(pressing(c.keys).events), c.mutes) << c.keys.size() << " keys";
    }
}

// A data folder of the test's own.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests of this fixture out of each other's folders. Clearing
        // the folder first removes what a run that ended before TearDown may have left.
        folder = fs::temp_directory_path() /
                 ("driftle-settings-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before readSettings opens it. Opening also empties the file, so no text of an
    // earlier case remains.
    void write(const std::string& text) { std::ofstream(folder / kSettingsFile) << text; }
    // A file that cannot be opened reads as an empty string.
    std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

TEST_F(SettingsFile, ReadsWhatIsOursAndSetsAsideWhatIsNot) {
    const struct {
        std::string text;
        // One bad line spoils the whole file: "volume 3" leaves muted false although a good "muted
        // yes" follows it. The last row is a single comment line, refused only for being one byte
        // over the limit.
        bool muted, damaged;
    } cases[] = {
        {"muted yes\n", true, false},
        {"# driftle-demo's settings\r\n\r\nmuted yes\r\n", true, false},
        {"muted no\n", false, false},
        {"muted yes\nmuted no\n", false, false},  // the last one counts
        {"", false, false},
        {"muted maybe\n", false, true},
        {"muted yes please\n", false, true},
        {"volume 3\nmuted yes\n", false, true},
        {"muted\n", false, true},
        {std::string(kMostSettingsBytes + 1, '#'), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // All cases share one folder, as SetUp runs once per test and not per row. Removing the
        // file set aside earlier means that one found below comes from this row.
        fs::remove(folder / "settings.txt.unreadable");
        write(c.text);
        std::ostringstream warn;
        const Settings settings = readSettings(folder.string(), warn);
        EXPECT_EQ(settings.muted, c.muted);
        EXPECT_EQ(settings.folder, folder.string());  // kept there still
        const std::string said = warn.str();
        // Counting line ends checks that a damaged file gives exactly one line of warning and a
        // good one gives none.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.damaged ? 1 : 0) << said;
        // A damaged file is never lost: moved aside whole, and a new one may be written.
        EXPECT_EQ(fs::exists(folder / kSettingsFile), !c.damaged);
        if (c.damaged) {
            EXPECT_EQ(read(folder / "settings.txt.unreadable"), c.text);
        }
    }
}

TEST_F(SettingsFile, KeptAndReadBackAndNoneIsTheDefaults) {
    std::ostringstream warn;
    Settings settings = readSettings(folder.string(), warn);
    EXPECT_FALSE(settings.muted);
    settings.muted = true;
    std::string why;
    ASSERT_TRUE(keepSettings(settings, why)) << why;
    EXPECT_TRUE(readSettings(folder.string(), warn).muted);
    // Writing false over a kept true shows that a later save replaces the earlier one.
    settings.muted = false;
    ASSERT_TRUE(keepSettings(settings, why)) << why;
    EXPECT_FALSE(readSettings(folder.string(), warn).muted);
    // The stream is shared by the three reads above, so this also shows that a missing file, as at
    // the first read, is no cause for a warning.
    EXPECT_EQ(warn.str(), "");
    // No data folder: the defaults, and nothing written anywhere.
    EXPECT_FALSE(readSettings("", warn).muted);
    // Having no folder to write to counts as success, so a caller need not treat it as an error.
    EXPECT_TRUE(keepSettings(Settings(), why));
}

}  // namespace
}  // namespace driftle
