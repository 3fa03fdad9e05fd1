#include "platform/os/SpawnProgram.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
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

// Starts the program, its stderr on errorFd when that is not -1 and in a
// process group of its own when asked; false when it could not be started.
bool StartSpawnedChild(const std::vector<std::string>& argv, pid_t& pid, int errorFd = -1, bool ownGroup = false)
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
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    const bool started = posix_spawnp(&pid, arguments[0], &actions, &attributes, arguments.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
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
    run.started = StartSpawnedChild(argv, pid, ends[1], true);
    close(ends[1]);
    if (!run.started) {
        close(ends[0]);
        return run;
    }
    const int errors = ends[0];
    fcntl(errors, F_SETFL, fcntl(errors, F_GETFL) | O_NONBLOCK);
    // The program's end wakes the poll through its pidfd; without one the
    // poll wakes in slices and asks.
    constexpr int kSliceMs = 100;
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool exited = false;
    bool drained = false;
    bool late = false;
    while (!exited || !drained) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            late = true;
            break;
        }
        // Once the program has ended, only what the pipe holds is read.
        int wait = exited ? 0 : static_cast<int>(std::min<int64_t>(left.count(), INT32_MAX));
        if (!exited && ended < 0) {
            wait = std::min(wait, kSliceMs);
        }
        pollfd watched[2] = {{drained ? -1 : errors, POLLIN, 0}, {ended, POLLIN, 0}};
        const int ready = poll(watched, ended >= 0 ? 2 : 1, wait);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        bool readSome = false;
        if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            // Only the first bytes are kept; the rest is drained so that the
            // program never blocks on a full pipe.
            char buffer[512];
            ssize_t got = 0;
            while ((got = read(errors, buffer, sizeof buffer)) > 0) {
                const size_t room = kProgramErrorTextMax - std::min(run.errorText.size(), kProgramErrorTextMax);
                run.errorText.append(buffer, std::min(static_cast<size_t>(got), room));
                readSome = true;
            }
            drained = got == 0;
        }
        if (exited && !readSome) {
            break; // a child the program left behind holds the pipe open
        }
        if (!exited) {
            siginfo_t info{};
            exited = ended >= 0 ? ready > 0 && (watched[1].revents & POLLIN) != 0
                                : waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                                      info.si_pid == pid;
        }
    }
    if (late || !drained) {
        // The program that overstayed, or a child it left holding the pipe.
        kill(-pid, SIGKILL);
    }
    close(errors);
    if (ended >= 0) {
        close(ended);
    }
    const int status = WaitForSpawnedChild(pid);
    run.status = late ? -1 : status;
    return run;
}

} // namespace lumidoc::os
