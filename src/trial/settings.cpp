/*
 * Reads the player's settings from a small text file and writes them back. readSettings() also
 * decides whether they can be kept: it leaves Settings::folder empty when they cannot, and
 * keepSettings() then writes nothing and still succeeds.
 */
#include "trial/settings.h"

#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace driftle {

namespace {

std::string settingsPath(const std::string& folder) {
#ifdef _WIN32
    return folder + "\\" + kSettingsFile;
#else
    return folder + "/" + kSettingsFile;
#endif
}

// Parses the file's text; false with `why` (its line and the reason) when it is not ours.
bool parseSettings(const std::string& text, Settings& settings, std::string& why) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();  // written on Windows
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string name, value, extra;
        words >> name >> value;
        // The third read must fail: "muted yes please" is refused.
        if (name == "muted" && (value == "yes" || value == "no") && !(words >> extra)) {
            settings.muted = value == "yes";
            continue;
        }
        why = ":" + std::to_string(number) + ": not a setting: expected 'muted yes' or 'muted no'";
        return false;
    }
    return true;
}

}  // namespace

Settings readSettings(const std::string& folder, std::ostream& warn) {
    Settings settings;
    if (folder.empty()) {
        return settings;
    }
    // Set before the file is opened, so a player with no file yet can still have settings kept.
    settings.folder = folder;
    const std::string path = settingsPath(folder);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return settings;  // none yet
    }
    // One byte more than the limit is asked for: 4096 bytes read are a full but valid file, 4097
    // show it is too long without reading the rest.
    std::string text(kMostSettingsBytes + 1, '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string why;
    if (text.size() > kMostSettingsBytes) {
        why = ": longer than " + std::to_string(kMostSettingsBytes) + " bytes";
    } else if (parseSettings(text, settings, why)) {
        return settings;
    }
    // Drops whatever was parsed before the bad line, and empties the folder too.
    settings = Settings();
    std::string problem;
    const std::string aside = platform::moveAside(path, problem);
    if (aside.empty()) {
        // It stays as it is, and nothing is written over it.
        warn << "driftle-demo: warning: " << path << why << "; the defaults are used, and it "
             << "cannot be moved aside (" << problem << "), so no setting is kept this time"
             << std::endl;
        return settings;
    }
    // The old file is out of the way, so settings can be kept here again.
    settings.folder = folder;
    warn << "driftle-demo: warning: " << path << why << "; the defaults are used, and it is "
         << "moved aside to " << aside << std::endl;
    return settings;
}

bool keepSettings(const Settings& settings, std::string& why) {
    if (settings.folder.empty()) {
        return true;
    }
    // Must stay readable by parseSettings(): a comment line, then "muted yes" or "muted no".
    const std::string text =
        std::string("# driftle-demo's settings\nmuted ") + (settings.muted ? "yes" : "no") + "\n";
    return platform::writeAtomically(settingsPath(settings.folder), text, why);
}

}  // namespace driftle
