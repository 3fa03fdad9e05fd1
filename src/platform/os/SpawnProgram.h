#pragma once
// Starts helper programs (a desktop opener, the print spooler) without a
// shell: the arguments go to the program as they are, so no path can change
// what is run. This is the only place that starts processes.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace lumidoc::os {

// argv[0] is looked up on PATH. The caller does not wait; a reaper thread
// collects the child when it ends. False when the program could not be started.
bool SpawnDetachedProgram(const std::vector<std::string>& argv);
// Waits until every program started so far has ended; false on time-out.
bool WaitForSpawnedPrograms(std::chrono::milliseconds timeout);

// Runs the program (argv[0] looked up on PATH) and waits for its end: its exit
// status, or -1 when it could not be started, was ended by a signal or did not
// end within the time-out (it is then killed and collected).
int RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);

// RunProgram's outcome with what the program wrote on its standard error.
struct ProgramRun {
    bool started = false; // false: not found on PATH or not executable
    int status = -1;      // as RunProgram
    std::string errorText; // its stderr, the first kProgramErrorTextMax bytes
};
inline constexpr size_t kProgramErrorTextMax = 4096;
ProgramRun RunProgramKeepingErrors(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);

} // namespace lumidoc::os
