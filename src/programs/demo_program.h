// The companion program driftle-demo: its command line and its four commands.
#pragma once

#include <string>
#include <vector>

namespace driftle {

// Runs `driftle-demo ARGS...` (the program's name not included) and returns its exit status:
// 0 done, 1 a demo that cannot be read or written or a window that cannot be opened, 2 a bad
// command line, --help, or a demo file that record will not replace.
int runDemoProgram(const std::vector<std::string>& args);

}  // namespace driftle
