/*
 * Checks the translation between instrument paths, with drive letters and backslashes, and paths
 * of the host. C: maps to the host's root directory, while another letter needs a folder given by
 * SetDriveRoot. The tests that set a drive root or an environment variable clear it at their end,
 * since later tests in the process would see it.
 */
#include "platform/os/HostPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lumidoc::os {
namespace {

TEST(HostPathTest, InstrumentToHostAndBack)
{
    struct Case {
        const char* instrument;
        const char* host;
    };
    const Case cases[] = {
        {"C:\\", "/"},
        {"C:\\home\\ann\\t.sor", "/home/ann/t.sor"},
        {"C:\\DATA\\A.SOR", "/DATA/A.SOR"},
    };
    // Each pair is translated both ways, so the two functions have to be exact inverses here.
    for (const Case& c : cases) {
        std::string host;
        ASSERT_TRUE(ToHostPath(c.instrument, host)) << c.instrument;
        EXPECT_EQ(host, c.host);
        std::string back;
        ASSERT_TRUE(ToInstrumentPath(c.host, back)) << c.host;
        EXPECT_EQ(back, c.instrument);
    }
    // A lower-case drive without a backslash still means the root. A path without a drive stays
    // relative and just has its separators changed.
    std::string host;
    ASSERT_TRUE(ToHostPath("c:", host));
    EXPECT_EQ(host, "/");
    ASSERT_TRUE(ToHostPath("DATA\\A.SOR", host));
    EXPECT_EQ(host, "DATA/A.SOR");
}

TEST(HostPathTest, RemovableDriveTakesLongestRoot)
{
    // The root is given with a trailing slash, yet the results hold a single separator, and the
    // folder without that slash is still recognised as E:.
    SetDriveRoot('E', "/media/ann/STICK/");
    std::string host;
    ASSERT_TRUE(ToHostPath("E:\\DATA\\X.SOR", host));
    EXPECT_EQ(host, "/media/ann/STICK/DATA/X.SOR");
    std::string instrument;
    ASSERT_TRUE(ToInstrumentPath("/media/ann/STICK/DATA/X.SOR", instrument));
    EXPECT_EQ(instrument, "E:\\DATA\\X.SOR");
    ASSERT_TRUE(ToInstrumentPath("/media/ann/STICK", instrument));
    EXPECT_EQ(instrument, "E:\\");
    // A sibling whose name only starts like the root stays on C:.
    ASSERT_TRUE(ToInstrumentPath("/media/ann/STICK2/a", instrument));
    EXPECT_EQ(instrument, "C:\\media\\ann\\STICK2\\a");
    // An empty root takes the drive away again, so E: is refused like Q:, which was never set.
    SetDriveRoot('E', "");
    EXPECT_FALSE(ToHostPath("E:\\DATA", host));
    EXPECT_FALSE(ToHostPath("Q:\\DATA", host));
}

TEST(HostPathTest, UserFolderFollowsEnvironment)
{
    setenv("LUMIDOC_HOME", "/tmp/lumidoc-home", 1);
    EXPECT_EQ(UserFolder(), "/tmp/lumidoc-home");
    unsetenv("LUMIDOC_HOME");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(UserFolder(), "/tmp/xdg/QUENTARA/OTDR Lumidoc");
    unsetenv("XDG_DATA_HOME");
}

TEST(HostPathTest, CaseInsensitiveFallback)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("lumidoc-case-" + std::to_string(getpid()));
    fs::create_directories(dir / "Data");
    std::ofstream(dir / "Data" / "trace.sor") << "x";
    EXPECT_EQ(ResolveCaseInsensitive((dir / "DATA" / "TRACE.SOR").string()),
              (dir / "Data" / "trace.sor").string());
    EXPECT_EQ(ResolveCaseInsensitive((dir / "Data" / "trace.sor").string()),
              (dir / "Data" / "trace.sor").string());
    // With nothing to match, the path comes back unchanged.
    std::string missing = (dir / "nope" / "x.sor").string();
    EXPECT_EQ(ResolveCaseInsensitive(missing), missing);
    fs::remove_all(dir);
}

} // namespace
} // namespace lumidoc::os
