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
// As RunProgram, keeping what the program writes on stderr. The program runs
// in a process group of its own, which is killed when the time is over. Once
// the program has ended, what its stderr holds is read without waiting: a
// child it left behind holding the pipe open is killed with its group, so
// the call never waits longer than the time-out.
ProgramRun RunProgramKeepingErrors(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);

} // namespace lumidoc::os
