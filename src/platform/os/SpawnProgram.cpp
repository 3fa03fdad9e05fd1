#include "platform/os/SpawnProgram.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <signal.h>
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

int WaitForSpawnedChild(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ReapSpawnedProgram(pid_t pid)
{
    WaitForSpawnedChild(pid);
    {
        std::lock_guard lock(spawnedProgramMutex);
        --spawnedProgramsRunning;
    }
    spawnedProgramEnded.notify_all();
}

// Starts the program; false when it could not be started.
bool StartSpawnedChild(const std::vector<std::string>& argv, pid_t& pid)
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
    return posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0;
}

} // namespace

bool SpawnDetachedProgram(const std::vector<std::string>& argv)
{
    pid_t pid = 0;
    if (!StartSpawnedChild(argv, pid)) {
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

int RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
{
    pid_t pid = 0;
    if (!StartSpawnedChild(argv, pid)) {
        return -1;
    }
    // A waiter thread watches for the child's end without collecting it, so
    // that its id stays its own until this thread has decided whether to kill
    // it; this thread waits for the word with the time-out, then collects.
    struct ProgramEnd {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    } end;
    std::thread waiter([&end, pid] {
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
        {
            std::lock_guard lock(end.mutex);
            end.done = true;
        }
        end.ended.notify_all();
    });
    bool inTime = false;
    {
        std::unique_lock lock(end.mutex);
        inTime = end.ended.wait_for(lock, timeout, [&end] { return end.done; });
    }
    if (!inTime) {
        kill(pid, SIGKILL);
    }
    waiter.join();
    const int status = WaitForSpawnedChild(pid);
    return inTime ? status : -1;
}

} // namespace lumidoc::os
