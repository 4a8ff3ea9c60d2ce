// Where a window opens on the screen, how the picture fills a window, and the player's settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "trial/settings.h"
#include "window/placement.h"

namespace driftle {
namespace {

namespace fs = std::filesystem;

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

// A data folder of the test's own.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("driftle-settings-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void write(const std::string& text) { std::ofstream(folder / kSettingsFile) << text; }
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
        fs::remove(folder / "settings.txt.unreadable");
        write(c.text);
        std::ostringstream warn;
        const Settings settings = readSettings(folder.string(), warn);
        EXPECT_EQ(settings.muted, c.muted);
        EXPECT_EQ(settings.folder, folder.string());  // kept there still
        const std::string said = warn.str();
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
    settings.muted = false;
    ASSERT_TRUE(keepSettings(settings, why)) << why;
    EXPECT_FALSE(readSettings(folder.string(), warn).muted);
    EXPECT_EQ(warn.str(), "");
    // No data folder: the defaults, and nothing written anywhere.
    EXPECT_FALSE(readSettings("", warn).muted);
    EXPECT_TRUE(keepSettings(Settings(), why));
}

}  // namespace
}  // namespace driftle
