// Files as the tests read them whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace driftle::testing {

// A whole file's bytes; "" when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace driftle::testing
