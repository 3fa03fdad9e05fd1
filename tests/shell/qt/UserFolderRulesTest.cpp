// The user folder's rules as the started program keeps them: one window or
// `lumidoc --serve` at a time (a batch run may work beside either), and a
// folder whose path does not fit the instrument's paths is refused before
// anything is made.

#include "platform/os/SpawnProgram.h"
#include "shell/LumidocApp.h"
#include "shell/ShellFiles.h"
#include "support/shell/ShellTestSupport.h"
#include "support/shell/qt/QtTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#if defined(LUMIDOC_PROGRAM) && defined(LUMIDOC_SAMPLE_TRACE_TOOL)

namespace {

using lumidoc::util::test::TempFolder;

constexpr auto kProgramTime = std::chrono::seconds(120);

// Every entry below the folder with its size and time of change.
std::map<std::string, std::string> UserFolderTestSnapshot(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto time = entry.last_write_time().time_since_epoch().count();
        entries[entry.path().string()] =
            std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + "@" + std::to_string(time);
    }
    return entries;
}

// The program with the test's environment (LUMIDOC_HOME, offscreen Qt);
// errorText keeps the program's first stderr line (Qt may add its own).
lumidoc::os::ProgramRun UserFolderTestRun(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{LUMIDOC_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    lumidoc::os::ProgramRun run = lumidoc::os::RunProgramKeepingErrors(argv, kProgramTime);
    run.errorText.resize(std::min(run.errorText.size(), run.errorText.find('\n') + 1));
    return run;
}

class UserFolderRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumidoc::test::EnsureQtApplication();
        ASSERT_EQ(std::string(std::getenv("QT_QPA_PLATFORM")), "offscreen");
        std::filesystem::create_directories(home.Host("out"));
        setenv("XDG_DOCUMENTS_DIR", home.Host("out").c_str(), 1);
        ASSERT_EQ(lumidoc::os::RunProgram({LUMIDOC_SAMPLE_TRACE_TOOL, home.Host("T.SOR")}, kProgramTime), 0);
    }
    void TearDown() override { unsetenv("XDG_DOCUMENTS_DIR"); }

    TempFolder home;
};

// A window holds its user folder: a second window and `lumidoc --serve` are
// told and end with 1 before they touch it; a batch run works beside it and
// changes nothing of the folder's own files.
TEST_F(UserFolderRulesTest, OneWindowOrServerAtATimeBatchBeside)
{
    // A first batch run makes the folder's files as any first start does.
    const std::string user = home.Host("user");
    setenv("LUMIDOC_HOME", user.c_str(), 1);
    ASSERT_EQ(UserFolderTestRun({home.Host("T.SOR")}).status, 0);
    // The window's own hold on the folder, as the first window takes it.
    ASSERT_EQ(CLumidocApp::TakeUserFolder("this window does not open"), "");
    lumidoc::test::WriteShellHostFile(user + "/setting1.dat", "the first window's preset");
    const auto before = UserFolderTestSnapshot(user);

    const std::string refusal = "lumidoc: The user folder " + user +
                                " is in use by another Lumidoc (a window or lumidoc --serve): %s. Only one of them "
                                "at a time works on a user folder: close the other first, or give this one its own "
                                "folder with LUMIDOC_HOME.\n";
    const auto told = [&refusal](const char* mode) {
        std::string text = refusal;
        return text.replace(text.find("%s"), 2, mode);
    };
    const lumidoc::os::ProgramRun window = UserFolderTestRun({});
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(window.errorText, told("this window does not open"));
    const lumidoc::os::ProgramRun server = UserFolderTestRun({"--serve", "--port", "0"});
    EXPECT_EQ(server.status, 1);
    EXPECT_EQ(server.errorText, told("this lumidoc --serve does not start"));
    EXPECT_EQ(UserFolderTestSnapshot(user), before) << "nothing of the first window's is touched";

    std::filesystem::remove(home.Host("out/T.PDF"));
    const lumidoc::os::ProgramRun batch = UserFolderTestRun({home.Host("T.SOR")});
    EXPECT_EQ(batch.status, 0) << batch.errorText;
    EXPECT_TRUE(std::filesystem::exists(home.Host("out/T.PDF")));
    EXPECT_EQ(UserFolderTestSnapshot(user), before) << "a batch run writes nothing of the folder's own";
}

// A user folder of 300 bytes does not fit the instrument's paths: every
// mode refuses it at once with why, and nothing is made inside or outside it.
TEST_F(UserFolderRulesTest, AUserFolderTooLongForTheInstrumentsPathsIsRefused)
{
    std::string user = home.Host("long");
    while (user.size() < 300) {
        user += "/folder";
    }
    user.resize(300);
    setenv("LUMIDOC_HOME", user.c_str(), 1);
    const auto before = UserFolderTestSnapshot(home.Host());
    const std::string told = "lumidoc: The user folder " + user + " is 300 bytes long: the instrument's paths " +
                             "leave room for " + std::to_string(kShellUserFolderMaxLength - 2) +
                             ". Set LUMIDOC_HOME to a shorter full path and start Lumidoc again.\n";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {home.Host("T.SOR")}, {"--serve", "--port", "0"}}) {
        const lumidoc::os::ProgramRun run = UserFolderTestRun(arguments);
        EXPECT_EQ(run.status, 1) << arguments.size();
        EXPECT_EQ(run.errorText, told) << arguments.size();
    }
    EXPECT_EQ(UserFolderTestSnapshot(home.Host()), before);
    for (const char* outside : {"/DATA", "/IMAGE", "/INTERNAL_KM5510", "/BACKUP"}) {
        EXPECT_FALSE(std::filesystem::exists(outside)) << outside;
    }
}

} // namespace

#endif
