#include "platform/os/SpawnProgram.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace lumidoc::os {
namespace {

std::mutex spawnedProgramMutex;
std::condition_variable spawnedProgramEnded;
int spawnedProgramsRunning = 0;

void ReapSpawnedProgram(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(spawnedProgramMutex);
        --spawnedProgramsRunning;
    }
    spawnedProgramEnded.notify_all();
}

} // namespace

bool SpawnDetachedProgram(const std::vector<std::string>& argv)
{
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        return false;
    }
    {
        std::lock_guard lock(spawnedProgramMutex);
        ++spawnedProgramsRunning;
    }
    std::thread(ReapSpawnedProgram, pid).detach();
    return true;
}

bool WaitForSpawnedPrograms(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(spawnedProgramMutex);
    return spawnedProgramEnded.wait_for(lock, timeout, [] { return spawnedProgramsRunning == 0; });
}

} // namespace lumidoc::os
