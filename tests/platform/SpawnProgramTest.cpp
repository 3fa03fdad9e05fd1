// Helper programs get their arguments as they are, never through a shell.

#include "platform/os/SpawnProgram.h"
#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

TEST(SpawnProgram, ArgumentsReachTheProgramUnchanged)
{
    lumidoc::util::test::TempFolder folder;
    const std::string name = folder.Host("a b; touch injected $(id) `x`.PDF");
    ASSERT_TRUE(lumidoc::os::SpawnDetachedProgram({"touch", "--", name}));
    ASSERT_TRUE(lumidoc::os::WaitForSpawnedPrograms(std::chrono::seconds(20)));
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(folder.Host("injected")));
    EXPECT_FALSE(lumidoc::os::SpawnDetachedProgram({"lumidoc-no-such-program-here"}));
    EXPECT_FALSE(lumidoc::os::SpawnDetachedProgram({}));
}

TEST(SpawnProgram, RunProgramWaitsForTheExitStatus)
{
    using std::chrono::milliseconds;
    lumidoc::util::test::TempFolder folder;
    const std::string name = folder.Host("x; touch injected");
    EXPECT_EQ(lumidoc::os::RunProgram({"touch", "--", name}, std::chrono::seconds(30)), 0);
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(folder.Host("injected")));
    EXPECT_EQ(lumidoc::os::RunProgram({"sh", "-c", "exit 3"}, std::chrono::seconds(30)), 3);
    EXPECT_EQ(lumidoc::os::RunProgram({"lumidoc-no-such-program-here"}, std::chrono::seconds(30)), -1);
    EXPECT_EQ(lumidoc::os::RunProgram({}, std::chrono::seconds(30)), -1);
    EXPECT_EQ(lumidoc::os::RunProgram({"sh", "-c", "kill -9 $$"}, std::chrono::seconds(30)), -1);
}

TEST(SpawnProgram, RunProgramKillsAProgramThatOverstaysItsTime)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lumidoc::os::RunProgram({"sleep", "60"}, std::chrono::milliseconds(200)), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(SpawnProgram, RunProgramKeepingErrorsReturnsWhatTheProgramSaid)
{
    using lumidoc::os::ProgramRun;
    using lumidoc::os::RunProgramKeepingErrors;
    const auto time = std::chrono::seconds(30);
    const ProgramRun refused = RunProgramKeepingErrors({"sh", "-c", "echo out; echo 'no destination' >&2; exit 1"}, time);
    EXPECT_TRUE(refused.started);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errorText, "no destination\n") << "stdout is not kept";
    const ProgramRun missing = RunProgramKeepingErrors({"lumidoc-no-such-program-here"}, time);
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.status, -1);
    // A long error text is cut, and the program still ends (the pipe is drained).
    const ProgramRun talkative =
        RunProgramKeepingErrors({"sh", "-c", "head -c 200000 /dev/zero | tr '\\0' e >&2; exit 0"}, time);
    EXPECT_EQ(talkative.status, 0);
    EXPECT_EQ(talkative.errorText, std::string(lumidoc::os::kProgramErrorTextMax, 'e'));
}

namespace {

// Whether the process named in the file ends within 5 s (a killed process
// ends a moment after its signal): its process descriptor turns readable.
bool ProcessEnded(const std::string& pidFile)
{
    std::ifstream in(pidFile);
    int pid = 0;
    if (!(in >> pid) || pid <= 0) {
        return false;
    }
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process < 0) {
        return errno == ESRCH; // gone and collected already
    }
    pollfd ended{process, POLLIN, 0};
    const bool gone = poll(&ended, 1, 5000) == 1;
    close(process);
    return gone;
}

} // namespace

// A spooler that queues the file and leaves a helper behind that still holds
// its stderr: the call ends with the spooler, and the helper goes. One that
// overstays its time goes with its helper at the time-out.
TEST(SpawnProgram, RunProgramKeepingErrorsNeverWaitsForAChildOfTheProgram)
{
    struct Case {
        const char* script; // $0 is the file the helper's process id goes to
        std::chrono::milliseconds time;
        int status;
        const char* errorText;
    };
    const Case cases[] = {
        {"sleep 60 & echo $! > \"$0\"; echo queued >&2; exit 0", std::chrono::seconds(30), 0, "queued\n"},
        {"sleep 60 & echo $! > \"$0\"; sleep 60", std::chrono::milliseconds(300), -1, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        lumidoc::util::test::TempFolder folder;
        const std::string pidFile = folder.Host("helper.pid");
        const auto start = std::chrono::steady_clock::now();
        const lumidoc::os::ProgramRun run =
            lumidoc::os::RunProgramKeepingErrors({"sh", "-c", test.script, pidFile}, test.time);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_TRUE(run.started);
        EXPECT_EQ(run.status, test.status);
        EXPECT_EQ(run.errorText, test.errorText);
        EXPECT_TRUE(ProcessEnded(pidFile));
    }
}
