#include "platform/util/DirScan.h"
#include "platform/util/FileUtil.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace lumidoc::util {
namespace {

using test::ReadHostFile;
using test::TempFolder;
using test::FileSizeLimit;
using test::WriteHostFile;
namespace fs = std::filesystem;

TEST(DirScanTest, ListsEntriesWithoutDotsAndPoolHoldsThirty)
{
    TempFolder folder;
    WriteHostFile(folder.Host("a.txt"), "x");
    DirScanPtr scan = DirOpen(folder.Path().c_str());
    ASSERT_TRUE(scan);
    UtilText first = DirNextEntry(scan.get());
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first.get(), "a.txt");
    EXPECT_EQ(DirNextEntry(scan.get()), nullptr);
    char buffer[8] = "zzzzzzz";
    EXPECT_EQ(DirReadEntry(scan.get(), buffer, sizeof(buffer)), -1);
    EXPECT_STREQ(buffer, "");
    scan.reset();

    std::vector<DirScanPtr> open;
    for (int i = 0; i < kDirScanPoolSize; ++i) {
        open.push_back(DirOpen(folder.Path().c_str()));
        ASSERT_TRUE(open.back()) << i;
    }
    EXPECT_FALSE(DirOpen(folder.Path().c_str()));
    open.pop_back();
    EXPECT_TRUE(DirOpen(folder.Path().c_str()));

    EXPECT_FALSE(DirOpen(folder.Path("missing").c_str()));
    EXPECT_FALSE(DirOpen(folder.Path("a.txt").c_str()));
    EXPECT_FALSE(DirOpen(""));
}

TEST(DirScanTest, ReadEntryAlwaysTerminates)
{
    TempFolder folder;
    WriteHostFile(folder.Host("longname.txt"), "x");
    DirScanPtr scan = DirOpen(folder.Path().c_str());
    ASSERT_TRUE(scan);
    char buffer[5];
    EXPECT_EQ(DirReadEntry(scan.get(), buffer, sizeof(buffer)), 0);
    EXPECT_STREQ(buffer, "long");
}

TEST(FileUtilTest, TestPathKindAnswersFolderAndExistence)
{
    TempFolder folder;
    WriteHostFile(folder.Host("f.txt"), "x");
    struct Case {
        std::string path;
        int kind;
        int result;
    };
    const Case cases[] = {
        {folder.Path(), 4, 1},      {folder.Path("f.txt"), 4, 0},  {folder.Path("none"), 4, 0},
        {folder.Path("f.txt"), 16, 4}, {folder.Path(), 16, 4},     {folder.Path("none"), 16, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestPathKind(c.path.c_str(), c.kind), c.result) << c.path << " " << c.kind;
    }
}

TEST(FileUtilTest, RegularFileSizeOnlyForFiles)
{
    TempFolder folder;
    WriteHostFile(folder.Host("f.txt"), "12345");
    uint64_t size = 99;
    EXPECT_TRUE(GetRegularFileSize(folder.Path("F.TXT").c_str(), size));
    EXPECT_EQ(size, 5u);
    size = 99;
    EXPECT_FALSE(GetRegularFileSize(folder.Path().c_str(), size));
    EXPECT_FALSE(GetRegularFileSize(folder.Path("none").c_str(), size));
    EXPECT_EQ(size, 99u);
}

// Names from outside may name a FIFO: the open never waits for a writer.
TEST(FileUtilTest, OpenRegularFileOpensOnlyRegularFiles)
{
    TempFolder folder;
    WriteHostFile(folder.Host("f.bmp"), "BM12");
    ASSERT_EQ(mkfifo(folder.Host("pipe.bmp").c_str(), 0600), 0);
    fs::create_directory(folder.Host("dir.bmp"));
    fs::create_symlink(folder.Host("f.bmp"), folder.Host("link.bmp"));

    FilePtr file = OpenRegularFile(folder.Path("F.BMP").c_str());
    ASSERT_NE(file, nullptr);
    char text[5] = {};
    EXPECT_EQ(std::fread(text, 1, 4, file.get()), 4u);
    EXPECT_STREQ(text, "BM12");
    EXPECT_NE(OpenRegularFile(folder.Path("link.bmp").c_str()), nullptr) << "a link to a file is that file";
    EXPECT_EQ(OpenRegularFile(folder.Path("pipe.bmp").c_str()), nullptr);
    EXPECT_EQ(OpenRegularFile(folder.Path("dir.bmp").c_str()), nullptr);
    EXPECT_EQ(OpenRegularFile(folder.Path("none.bmp").c_str()), nullptr);
    EXPECT_EQ(OpenRegularFile(""), nullptr);
}

TEST(FileUtilTest, WholeFilesAndCaseInsensitiveLookup)
{
    TempFolder folder;
    const std::string content(70000, 'q');
    EXPECT_EQ(WriteWholeFile(folder.Path("Trace.sor").c_str(), content.data(), content.size()), 1);
    UtilText data;
    size_t length = 0;
    ASSERT_EQ(ReadWholeFile(folder.Path("TRACE.SOR").c_str(), data, length), 1);
    EXPECT_EQ(std::string(data.get(), length), content);
    EXPECT_EQ(data.get()[length], '\0');
    EXPECT_EQ(ReadWholeFile(folder.Path("none").c_str(), data, length), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(FileUtilTest, WriteWholeFileReportsAFullDisk)
{
    TempFolder folder;
    const std::string content(100000, 'q');
    FileSizeLimit limit(4096);
    EXPECT_EQ(WriteWholeFile(folder.Path("big").c_str(), content.data(), content.size()), 0);
}

TEST(FileUtilTest, CopyKeepsTimesAndRemovesAShortCopy)
{
    TempFolder folder;
    const std::string content(50000, 'c');
    WriteHostFile(folder.Host("src.bin"), content);
    ASSERT_EQ(SetFileTimes(folder.Path("src.bin").c_str(), 1000000000, 1100000000), 0);
    ASSERT_EQ(CopyFileBlocks(folder.Path("src.bin").c_str(), folder.Path("dst.bin").c_str()), 0);
    // Times first: reading the copy back may move its access time.
    struct stat source {};
    struct stat copy {};
    ASSERT_EQ(stat(folder.Host("src.bin").c_str(), &source), 0);
    ASSERT_EQ(stat(folder.Host("dst.bin").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mtime, 1100000000);
    EXPECT_EQ(copy.st_atime, source.st_atime); // the copy's read may have moved it
    EXPECT_EQ(ReadHostFile(folder.Host("dst.bin")), content);

    EXPECT_EQ(CopyFileBlocks(folder.Path("none").c_str(), folder.Path("x").c_str()), -1);
    {
        FileSizeLimit limit(8192);
        EXPECT_EQ(CopyFileBlocks(folder.Path("src.bin").c_str(), folder.Path("short.bin").c_str()), -1);
    }
    EXPECT_FALSE(fs::exists(folder.Host("short.bin")));
}

TEST(FileUtilTest, MakeDirectoryTreeMakesMissingParents)
{
    TempFolder folder;
    EXPECT_EQ(MakeDirectoryTree(folder.Path("a\\b\\c").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(folder.Host("a/b/c")));
    EXPECT_EQ(MakeDirectoryTree(folder.Path("a\\b\\c").c_str()), 0); // exists (empty)
    EXPECT_EQ(MakeDirectoryTree(folder.Path("d\\e\\").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(folder.Host("d/e")));
    WriteHostFile(folder.Host("file"), "x");
    EXPECT_EQ(MakeDirectoryTree(folder.Path("file\\sub").c_str()), -1);
}

TEST(FileUtilTest, RemoveTreeGoesBottomUp)
{
    TempFolder folder;
    WriteHostFile(folder.Host("t/f1"), "1");
    WriteHostFile(folder.Host("t/sub/f2"), "2");
    std::vector<std::string> visited;
    const TreeWalkCallbacks record{
        [&](const char* path) {
            visited.push_back(std::string("file ") + path);
            return 0;
        },
        [&](const char* path) {
            visited.push_back(std::string("dir ") + path);
            return 0;
        }};
    ASSERT_EQ(WalkTree(folder.Path("t").c_str(), record), 0);
    ASSERT_EQ(visited.size(), 4u);
    EXPECT_EQ(visited.back(), "dir " + folder.Path("t"));
    const auto position = [&](const std::string& entry) {
        return std::find(visited.begin(), visited.end(), entry) - visited.begin();
    };
    EXPECT_LT(position("file " + folder.Path("t\\sub\\f2")), position("dir " + folder.Path("t\\sub")));

    EXPECT_EQ(RemoveTree(folder.Path("t").c_str()), 0);
    EXPECT_FALSE(fs::exists(folder.Host("t")));
    EXPECT_EQ(RemoveTree(folder.Path("t").c_str()), -1);
    WriteHostFile(folder.Host("single"), "x");
    EXPECT_EQ(RemoveTree(folder.Path("single").c_str()), 0);
    EXPECT_FALSE(fs::exists(folder.Host("single")));
}

TEST(FileUtilTest, RemoveTreeNeverLeavesTheTree)
{
    TempFolder folder;
    WriteHostFile(folder.Host("outside/keep.txt"), "keep");
    WriteHostFile(folder.Host("victim.txt"), "keep");
    WriteHostFile(folder.Host("t/own.txt"), "x");
    fs::create_directory_symlink(folder.Host("outside"), folder.Host("t/link"));
    ASSERT_EQ(RemoveTree(folder.Path("t").c_str()), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.Host("t"))));
    EXPECT_EQ(ReadHostFile(folder.Host("outside/keep.txt")), "keep");

    // A host name holding "\" would name another file as an instrument path.
    WriteHostFile(folder.Host("u/..\\victim.txt"), "x");
    EXPECT_NE(RemoveTree(folder.Path("u").c_str()), 0);
    EXPECT_EQ(ReadHostFile(folder.Host("victim.txt")), "keep");
}

} // namespace
} // namespace lumidoc::util
