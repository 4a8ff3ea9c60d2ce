// driftle-demo's side of the records service (driftle-records): sending a run, reading the board,
// and fetching a run to race. Without a window library; a build without records (the Windows and
// portable ones) says so.
#pragma once

#include <string>

namespace driftle {

// Whether this build can reach a records service at all.
bool recordsBuilt();

}  // namespace driftle
