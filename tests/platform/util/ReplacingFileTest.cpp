#include "platform/util/ReplacingFile.h"

#include "UtilTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace lumidoc::util {
namespace {

using test::FileSizeLimit;
using test::ReadHostFile;
using test::TempFolder;
using test::WriteHostFile;
namespace fs = std::filesystem;

size_t EntriesIn(const std::string& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReplacingFileTest, ReplacesWholeContentsWithTheGivenMode)
{
    TempFolder folder;
    WriteHostFile(folder.Host("a.ini"), "old contents");
    ASSERT_TRUE(ReplaceFileContents(folder.Path("a.ini").c_str(), "new", 3, 0600));
    EXPECT_EQ(ReadHostFile(folder.Host("a.ini")), "new");
    struct stat info {};
    ASSERT_EQ(stat(folder.Host("a.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(EntriesIn(folder.Host()), 1u);
}

TEST(ReplacingFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    TempFolder folder;
    const std::string old(3000, 'o');
    WriteHostFile(folder.Host("a.bin"), old);
    const std::string bigger(20000, 'n');
    {
        FileSizeLimit limit(8192);
        EXPECT_FALSE(ReplaceHostFileContents(folder.Host("a.bin"), bigger.data(), bigger.size()));
    }
    EXPECT_EQ(ReadHostFile(folder.Host("a.bin")), old);
    EXPECT_EQ(EntriesIn(folder.Host()), 1u);
}

TEST(ReplacingFileTest, NamedWriterCommitsAndAbandonRemovesTheTemporary)
{
    TempFolder folder;
    WriteHostFile(folder.Host("r.pdf"), "before");
    {
        ReplacingFile file;
        ASSERT_TRUE(file.Open(folder.Path("r.pdf").c_str()));
        ASSERT_TRUE(file.CloseStream());
        WriteHostFile(file.TemporaryPath(), "written by name");
        EXPECT_EQ(ReadHostFile(folder.Host("r.pdf")), "before");
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadHostFile(folder.Host("r.pdf")), "written by name");
    {
        ReplacingFile file;
        ASSERT_TRUE(file.Open(folder.Path("r.pdf").c_str()));
        ASSERT_NE(file.Stream(), nullptr);
        file.Write("x", 1);
        // Dropped without Commit.
    }
    EXPECT_EQ(ReadHostFile(folder.Host("r.pdf")), "written by name");
    EXPECT_EQ(EntriesIn(folder.Host()), 1u);
}

TEST(ReplacingFileTest, DevicesAndFoldersAreNeverReplacedAndLinksKeepPointing)
{
    TempFolder folder;
    EXPECT_FALSE(ReplaceHostFileContents("/dev/null", "x", 1));
    fs::create_directory(folder.Host("dir"));
    EXPECT_FALSE(ReplaceHostFileContents(folder.Host("dir"), "x", 1));
    EXPECT_TRUE(fs::is_directory(folder.Host("dir")));

    WriteHostFile(folder.Host("real.ini"), "old");
    fs::create_symlink(folder.Host("real.ini"), folder.Host("link.ini"));
    ASSERT_TRUE(ReplaceHostFileContents(folder.Host("link.ini"), "new", 3));
    EXPECT_TRUE(fs::is_symlink(folder.Host("link.ini")));
    EXPECT_EQ(ReadHostFile(folder.Host("real.ini")), "new");
}

TEST(ReplacingFileTest, MissingFolderFailsToOpen)
{
    TempFolder folder;
    ReplacingFile file;
    EXPECT_FALSE(file.OpenHost(folder.Host("no/such/a.txt")));
    EXPECT_FALSE(file.Commit());
}

} // namespace
} // namespace lumidoc::util
