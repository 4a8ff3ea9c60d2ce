// The player's settings, kept by driftle-demo's windows in settings.txt in the data folder beside
// best.demo: for now whether the sound is muted. Lines of `NAME VALUE`; blank lines and lines
// starting with # are ignored. Written whole or not at all (platform::writeAtomically()).
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace driftle {

constexpr const char* kSettingsFile = "settings.txt";
// A longer file is not one of ours.
constexpr std::size_t kMostSettingsBytes = 4096;

struct Settings {
    bool muted = false;
    // Where they are kept: "" when nowhere (no data folder, or a damaged file that could not be
    // moved aside: it is never written over).
    std::string folder;
};

// Reads the settings kept in `folder` ("" : none kept). None yet: the defaults. A file that is not
// ours (too long, a line we do not know): the defaults, one warning line on `warn`, and the file
// moved aside (settings.txt.unreadable), never lost.
Settings readSettings(const std::string& folder, std::ostream& warn);

// Keeps the settings; false with `why` when they cannot be written. Nowhere to keep them: true.
bool keepSettings(const Settings& settings, std::string& why);

}  // namespace driftle
