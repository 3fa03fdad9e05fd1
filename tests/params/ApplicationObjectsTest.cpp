/*
 * Checks that AskFileExists looks at the local file system unless a query is installed.
 */
#include "support/platform/util/UtilTestSupport.h"

#include "params/ApplicationObjects.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using lumidoc::util::test::TempFolder;
using lumidoc::util::test::WriteHostFile;

TEST(FileExistsQueryTest, LocalFileSystemAnswersUntilAQueryIsInstalled)
{
    TempFolder folder;
    WriteHostFile(folder.Host("A.MPJ"), "x");
    std::filesystem::create_directory(folder.Host("SUB"));
    EXPECT_EQ(AskFileExists(folder.Path("A.MPJ").c_str()), 1);
    // SUB is on disk, but a folder does not count as a file.
    EXPECT_EQ(AskFileExists(folder.Path("SUB").c_str()), 0);
    EXPECT_EQ(AskFileExists(folder.Path("B.MPJ").c_str()), 0);
    EXPECT_EQ(AskFileExists(nullptr), 0);

    SetFileExistsQuery([](const char*) { return 1; });
    // B.MPJ is not on disk, so this 1 comes from the installed query; passing null brings the
    // local answer back.
    EXPECT_EQ(AskFileExists(folder.Path("B.MPJ").c_str()), 1);
    SetFileExistsQuery(nullptr);
    EXPECT_EQ(AskFileExists(folder.Path("B.MPJ").c_str()), 0);
}

} // namespace
