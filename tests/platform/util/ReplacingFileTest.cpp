/*
 * Checks that a file is replaced as a whole or not at all. New contents go to a temporary file,
 * and Commit puts it in the target's place; without a Commit the target keeps its old bytes and
 * the temporary is removed. Most tests therefore compare the target's contents and count the
 * folder's entries to find leftovers. FileSizeLimit stands in for a full disk and is kept in a
 * scope of its own, so that the checks after it run without the limit.
 */
#include "platform/util/ReplacingFile.h"

#include "platform/util/FileUtil.h"
#include "platform/util/KeyFile.h"
#include "platform/util/ZipArchive.h"
#include "platform/util/ZipExtractor.h"
#include "platform/util/ZipRecord.h"
#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace lumidoc::util {
namespace {

using test::CountEntries;
using test::FileSizeLimit;
using test::ReadHostFile;
using test::TempFolder;
using test::WriteHostFile;
namespace fs = std::filesystem;

TEST(ReplacingFileTest, ReplacesWholeContentsWithTheGivenMode)
{
    TempFolder folder;
    WriteHostFile(folder.Host("a.ini"), "old contents");
    // 3 is the number of bytes to write and 0600 the mode the finished file must have, whatever
    // mode the old one had.
    ASSERT_TRUE(ReplaceFileContents(folder.Path("a.ini").c_str(), "new", 3, 0600));
    EXPECT_EQ(ReadHostFile(folder.Host("a.ini")), "new");
    struct stat info {};
    ASSERT_EQ(stat(folder.Host("a.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(CountEntries(folder.Host()), 1u);
}

TEST(ReplacingFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    TempFolder folder;
    const std::string old(3000, 'o');
    WriteHostFile(folder.Host("a.bin"), old);
    const std::string bigger(20000, 'n');
    {
        // The limit lies between the 3000 old bytes and the 20000 new ones, so the old file fits
        // under it while the new contents cannot.
        FileSizeLimit limit(8192);
        EXPECT_FALSE(ReplaceHostFileContents(folder.Host("a.bin"), bigger.data(), bigger.size()));
    }
    EXPECT_EQ(ReadHostFile(folder.Host("a.bin")), old);
    EXPECT_EQ(CountEntries(folder.Host()), 1u);
}

TEST(ReplacingFileTest, NamedWriterCommitsAndAbandonRemovesTheTemporary)
{
    TempFolder folder;
    WriteHostFile(folder.Host("r.pdf"), "before");
    {
        ReplacingFile file;
        ASSERT_TRUE(file.Open(folder.Path("r.pdf").c_str()));
        // Closing the stream keeps the temporary file and its name, so a writer that accepts only
        // a path can fill it before Commit.
        ASSERT_TRUE(file.CloseStream());
        WriteHostFile(file.TemporaryPath(), "written by name");
        // The target does not change until Commit, even though the new contents are already
        // complete on disk.
        EXPECT_EQ(ReadHostFile(folder.Host("r.pdf")), "before");
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadHostFile(folder.Host("r.pdf")), "written by name");
    {
        ReplacingFile file;
        ASSERT_TRUE(file.Open(folder.Path("r.pdf").c_str()));
        ASSERT_NE(file.Stream(), nullptr);
        // The destructor has to throw this byte away together with the temporary file; the target
        // keeps the contents of the first commit.
        file.Write("x", 1);
        // Dropped without Commit.
    }
    EXPECT_EQ(ReadHostFile(folder.Host("r.pdf")), "written by name");
    EXPECT_EQ(CountEntries(folder.Host()), 1u);
}

TEST(ReplacingFileTest, DevicesAndFoldersAreNeverReplacedAndLinksKeepPointing)
{
    TempFolder folder;
    // Putting a regular file in the place of a device node would destroy the node, so the call
    // must fail before it touches anything.
    EXPECT_FALSE(ReplaceHostFileContents("/dev/null", "x", 1));
    fs::create_directory(folder.Host("dir"));
    EXPECT_FALSE(ReplaceHostFileContents(folder.Host("dir"), "x", 1));
    EXPECT_TRUE(fs::is_directory(folder.Host("dir")));

    WriteHostFile(folder.Host("real.ini"), "old");
    fs::create_symlink(folder.Host("real.ini"), folder.Host("link.ini"));
    // By default a link is followed: the file it points to gets the new contents and the link
    // itself stays a link.
    ASSERT_TRUE(ReplaceHostFileContents(folder.Host("link.ini"), "new", 3));
    EXPECT_TRUE(fs::is_symlink(folder.Host("link.ini")));
    EXPECT_EQ(ReadHostFile(folder.Host("real.ini")), "new");
}

TEST(ReplacingFileTest, ALinkCanBeReplacedItselfInsteadOfWhereItPoints)
{
    TempFolder folder;
    WriteHostFile(folder.Host("elsewhere.sor"), "keep");
    fs::create_symlink(folder.Host("elsewhere.sor"), folder.Host("1_b.SOR"));
    ReplacingFile file;
    // ReplaceLink turns the default around: the link is exchanged for a regular file and the file
    // it pointed to is not touched.
    ASSERT_TRUE(file.OpenHost(folder.Host("1_b.SOR"), kReplacedFileMode, ReplacedLink::ReplaceLink));
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(file.Commit());
    EXPECT_FALSE(fs::is_symlink(folder.Host("1_b.SOR")));
    EXPECT_EQ(ReadHostFile(folder.Host("1_b.SOR")), "new");
    EXPECT_EQ(ReadHostFile(folder.Host("elsewhere.sor")), "keep");
    // The result is 0644. The link has gone by now, so status reads the new file's own mode and
    // not that of elsewhere.sor.
    EXPECT_EQ(fs::status(folder.Host("1_b.SOR")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(ReplacingFileTest, MissingFolderOrAFolderAsTargetFailsToOpen)
{
    TempFolder folder;
    ReplacingFile file;
    EXPECT_FALSE(file.OpenHost(folder.Host("no/such/a.txt")));
    // Commit after a failed open must fail too, as there is no temporary file to put in place.
    EXPECT_FALSE(file.Commit());
    fs::create_directory(folder.Host("dir"));
    // The same object can be tried again after a failed open. A folder is refused as a target.
    EXPECT_FALSE(file.OpenHost(folder.Host("dir")));
    EXPECT_TRUE(fs::is_directory(folder.Host("dir")));
    // The one entry is the folder "dir" itself, so neither failed open left a temporary behind.
    EXPECT_EQ(CountEntries(folder.Host()), 1u);
}

uint32_t ModeOf(const std::string& hostPath)
{
    // Starts zeroed, so a failed stat is recorded as a test failure and the function then returns
    // 0, not an indeterminate value.
    struct stat info {};
    EXPECT_EQ(stat(hostPath.c_str(), &info), 0);
    return info.st_mode & 0777;
}

TEST(ReplacingFileTest, AReplacedFileKeepsItsModeUnlessOneIsGiven)
{
    TempFolder folder;
    ASSERT_TRUE(ReplaceHostFileContents(folder.Host("new.txt"), "a", 1));
    EXPECT_EQ(ModeOf(folder.Host("new.txt")), 0644u);
    WriteHostFile(folder.Host("private.bin"), "old");
    // Leaves the file with mode 0400, without write permission even for its owner.
    fs::permissions(folder.Host("private.bin"), fs::perms::owner_read, fs::perm_options::replace);
    ASSERT_TRUE(ReplaceHostFileContents(folder.Host("private.bin"), "new", 3));
    EXPECT_EQ(ReadHostFile(folder.Host("private.bin")), "new");
    // The old mode is carried over to the new file. Lack of write permission on the old file does
    // not stop the replacement.
    EXPECT_EQ(ModeOf(folder.Host("private.bin")), 0400u);
    ASSERT_TRUE(ReplaceHostFileContents(folder.Host("private.bin"), "newer", 5, 0600));
    EXPECT_EQ(ModeOf(folder.Host("private.bin")), 0600u);
}

// Every writer that replaces a file the user already has, made to fail by a
// full disk: the old file stays byte for byte and nothing is left beside it.
TEST(ReplacingFileTest, EveryReplacingWriterKeepsTheOldFileOnAFullDisk)
{
    constexpr rlim_t kLimit = 10000;
    // The writers below capture this text by reference, so it has to be declared before the table
    // and outlive it. It is three times the limit.
    const std::string big(30000, 'n');
    struct Case {
        const char* what;
        const char* target; // relative to the work folder
        // Prepares what the writer reads (before the limit), then writes.
        std::function<void(TempFolder&)> prepare;
        // The utilities signal success differently, some with 1, some with 0 and some with true;
        // each entry turns its own convention into a bool.
        std::function<bool(TempFolder&)> write; // true when the writer reported success
    };
    const Case cases[] = {
        {"whole-file write", "w/A.BIN", nullptr,
         [&big](TempFolder& f) { return WriteWholeFile(f.Path("w\\A.BIN").c_str(), big.data(), big.size()) == 1; }},
        {"block copy", "w/COPY.BIN", [&big](TempFolder& f) { WriteHostFile(f.Host("src/BIG.BIN"), big); },
         [](TempFolder& f) {
             return CopyFileBlocks(f.Path("src\\BIG.BIN").c_str(), f.Path("w\\COPY.BIN").c_str()) == 0;
         }},
        {"key file", "w/SYSTEM.INI", nullptr,
         [](TempFolder& f) {
             CKeyFile file;
             file.SetFilePath(f.Path("w\\SYSTEM.INI").c_str());
             for (int i = 0; i < 2000; ++i) {
                 // The 2000 lines come to 29790 bytes with the section line, well over the limit.
                 // Load is not called, so the old file's section is not merged in and a successful
                 // save replaces it entirely.
                 file.SetIndexedInt("SYSTEM", "Value", i, i);
             }
             return file.Save();
         }},
        {"archive", "w/SET.ZIP", [&big](TempFolder& f) { WriteHostFile(f.Host("src/PW01.SOR"), big); },
         [](TempFolder& f) {
             const char* names[] = {"PW01.SOR", nullptr};
             // Method 0 stores the data as it is. Deflating a run of one letter would bring the
             // archive under the limit, and the write would not fail.
             return ZipCreateArchive(f.Path("w\\SET.ZIP").c_str(), f.Path("src").c_str(), names, 0, nullptr) ==
                    kZipOk;
         }},
        {"extracted member", "w/PW01.SOR",
         [&big](TempFolder& f) {
             WriteHostFile(f.Host("src/PW01.SOR"), big);
             const char* names[] = {"PW01.SOR", nullptr};
             // ASSERT_EQ returns without a value, so it can be used here only because prepare
             // returns void. The archive is placed outside "w" so that it does not disturb the
             // entry count there.
             ASSERT_EQ(ZipCreateArchive(f.Path("SET.ZIP").c_str(), f.Path("src").c_str(), names, 0, nullptr), kZipOk);
         },
         [](TempFolder& f) { return ZipExtractArchive(f.Path("SET.ZIP").c_str(), f.Path("w").c_str(), nullptr) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string old = "[OLD]\r\nkept=1\r\n";
        WriteHostFile(folder.Host(c.target), old);
        // Entries with nothing to prepare hold an empty function, and calling one would throw.
        if (c.prepare) {
            c.prepare(folder);
        }
        {
            FileSizeLimit limit(kLimit);
            EXPECT_FALSE(c.write(folder));
        }
        EXPECT_EQ(ReadHostFile(folder.Host(c.target)), old);
        // Only the target's folder is counted, since the sources lie elsewhere in the work folder.
        EXPECT_EQ(CountEntries(folder.Host("w")), 1u);
        // With room again the same call replaces the file.
        EXPECT_TRUE(c.write(folder));
        // Without this second half, a writer that failed for some other reason, such as a wrong
        // path, would pass the test as well.
        EXPECT_NE(ReadHostFile(folder.Host(c.target)), old);
        EXPECT_EQ(CountEntries(folder.Host("w")), 1u);
    }
}

} // namespace
} // namespace lumidoc::util
