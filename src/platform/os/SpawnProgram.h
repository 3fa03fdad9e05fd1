#pragma once
// Starts a helper program (a desktop opener, the print spooler) without a
// shell: the arguments go to the program as they are, so no path can change
// what is run. The caller does not wait; a reaper thread collects each child
// when it ends.

#include <chrono>
#include <string>
#include <vector>

namespace lumidoc::os {

// argv[0] is looked up on PATH. False when the program could not be started.
bool SpawnDetachedProgram(const std::vector<std::string>& argv);
// Waits until every program started so far has ended; false on time-out.
bool WaitForSpawnedPrograms(std::chrono::milliseconds timeout);

} // namespace lumidoc::os
