#include "platform/os/SpawnProgram.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

// Starts the program, its stderr on errorFd when that is not -1; false when
// it could not be started.
bool StartSpawnedChild(const std::vector<std::string>& argv, pid_t& pid, int errorFd = -1)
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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (errorFd != -1) {
        posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    }
    const bool started = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// Waits for the started child's end (killed after the time-out) and
// collects it: its exit status, or -1.
int WaitForChildWithin(pid_t pid, std::chrono::milliseconds timeout)
{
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
    return WaitForChildWithin(pid, timeout);
}

ProgramRun RunProgramKeepingErrors(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
{
    ProgramRun run;
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return run;
    }
    pid_t pid = 0;
    run.started = StartSpawnedChild(argv, pid, ends[1]);
    close(ends[1]);
    if (!run.started) {
        close(ends[0]);
        return run;
    }
    // The reader drains the pipe to its end so that the program never blocks
    // on a full pipe; only the first bytes are kept.
    std::thread reader([&run, fd = ends[0]] {
        char buffer[512];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            const size_t room = kProgramErrorTextMax - std::min(run.errorText.size(), kProgramErrorTextMax);
            run.errorText.append(buffer, std::min(static_cast<size_t>(got), room));
        }
        close(fd);
    });
    run.status = WaitForChildWithin(pid, timeout);
    reader.join();
    return run;
}

} // namespace lumidoc::os
