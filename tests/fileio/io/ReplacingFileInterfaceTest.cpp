// The replacing file interface: an existing file changes only when the new
// one is complete; failures and Abandon leave it, and nothing else, behind.

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/ReplacingFileInterface.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using lumidoc::util::test::CountEntries;
using lumidoc::util::test::FileSizeLimit;
using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::TempFolder;
using lumidoc::util::test::WriteHostFile;

// Exercises a file interface that puts written contents in place of a file at the close and not
// before. Each test gets its own temporary folder and one interface, opens a name through the
// folder's path, and then inspects the same file through its host path. The calls run Open, Write
// or Seek, then Close to commit or Abandon to discard. Counting the folder's entries at the end
// shows whether a temporary file was left behind.
class ReplacingFileInterfaceTest : public ::testing::Test {
protected:
    TempFolder folder;
    CReplacingFileInterface file;
};

TEST_F(ReplacingFileInterfaceTest, AnExistingFileIsReplacedOnlyAtTheClose)
{
    const std::string host = folder.Host("T.SOR");
    WriteHostFile(host, "old contents");
    // The instrument's media ignore case: "t.sor" is the same file.
    ASSERT_EQ(file.Open(folder.Path("t.sor").c_str(), "wb"), 0);
    EXPECT_EQ(file.Write("new", 3), 3);
    // The size is that of the pending contents, 3 bytes, not the 12 bytes still found under the
    // name.
    EXPECT_EQ(file.GetOpenFileSize(), 3);
    EXPECT_EQ(ReadHostFile(host), "old contents");
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(ReadHostFile(host), "new");
    // One entry proves two things: the temporary file is gone, and "t.sor" did not become a second
    // file beside "T.SOR".
    EXPECT_EQ(CountEntries(folder.Host()), 1u);
    // Closed already: the second close is reported, the file stays.
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(file.GetLastErrorCode(), kFileErrorClose);
    // With nothing open, Abandon succeeds and must not touch the file already committed.
    EXPECT_EQ(file.Abandon(), 0);
    EXPECT_EQ(ReadHostFile(host), "new");
}

TEST_F(ReplacingFileInterfaceTest, ANewFileAppearsOnlyAtTheClose)
{
    ASSERT_EQ(file.Open(folder.Path("NEW.SET").c_str(), "w"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Host("NEW.SET")));
    EXPECT_EQ(file.Write("abc", 3), 3);
    // Seeking works inside the pending file: one byte written at offset 1 turns "abc" into "aXc"
    // and the length stays 3.
    ASSERT_EQ(file.Seek(1, SEEK_SET), 0);
    EXPECT_EQ(file.Write("X", 1), 1);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(ReadHostFile(folder.Host("NEW.SET")), "aXc");
}

TEST_F(ReplacingFileInterfaceTest, AbandonDropsTheNewContentsOnly)
{
    WriteHostFile(folder.Host("OLD.SOR"), "old");
    ASSERT_EQ(file.Open(folder.Path("OLD.SOR").c_str(), "wb"), 0);
    EXPECT_EQ(file.Write("cut", 3), 3);
    EXPECT_EQ(file.Abandon(), 0);
    EXPECT_EQ(ReadHostFile(folder.Host("OLD.SOR")), "old");

    // The same interface is opened again after Abandon, this time for a name that did not exist,
    // so dropping it must leave no file at all.
    ASSERT_EQ(file.Open(folder.Path("GONE.SOR").c_str(), "wb"), 0);
    EXPECT_EQ(file.Write("cut", 3), 3);
    EXPECT_EQ(file.Abandon(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Host("GONE.SOR")));
    EXPECT_EQ(CountEntries(folder.Host()), 1u);

    // An interface that ends uncommitted drops its temporary file too.
    {
        // The inner scope destroys the interface without Close or Abandon, so the checks below see
        // what its destructor did.
        CReplacingFileInterface dropped;
        ASSERT_EQ(dropped.Open(folder.Path("OLD.SOR").c_str(), "wb"), 0);
        EXPECT_EQ(dropped.Write("cut", 3), 3);
    }
    EXPECT_EQ(ReadHostFile(folder.Host("OLD.SOR")), "old");
    EXPECT_EQ(CountEntries(folder.Host()), 1u);
}

TEST_F(ReplacingFileInterfaceTest, AFailedWriteOutKeepsTheOldFile)
{
    const std::string host = folder.Host("BIG.SOR");
    WriteHostFile(host, "old");
    const std::string block(64 * 1024, 'x');
    int32_t closed = 0;
    {
        FileSizeLimit limit(4096);
        ASSERT_EQ(file.Open(folder.Path("BIG.SOR").c_str(), "wb"), 0);
        // The result is ignored on purpose: buffering may let this call succeed and bring the
        // failure out only when Close flushes the 64 KiB against the 4096-byte limit.
        file.Write(block.data(), static_cast<uint32_t>(block.size()));
        // The close has to happen while the limit still holds; the result is kept outside the
        // scope so that the checks run without the limit.
        closed = file.Close();
    }
    EXPECT_TRUE(closed == kFileErrorNoSpace || closed == kFileErrorWrite) << closed;
    EXPECT_EQ(file.GetLastErrorCode(), closed);
    EXPECT_EQ(ReadHostFile(host), "old");
    EXPECT_EQ(CountEntries(folder.Host()), 1u);
}

TEST_F(ReplacingFileInterfaceTest, WhatMustNotBeReplacedIsRefusedUntouched)
{
    std::filesystem::create_directory(folder.Host("DIR"));
    EXPECT_EQ(file.Open(folder.Path("DIR").c_str(), "wb"), kFileErrorExists);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Host("DIR")));

    const std::string locked = folder.Host("LOCKED.SOR");
    WriteHostFile(locked, "keep");
    // Renaming over a file needs write permission on its folder, not on the file, so the interface
    // itself has to refuse a read-only target.
    ASSERT_EQ(chmod(locked.c_str(), S_IRUSR), 0);
    EXPECT_EQ(file.Open(folder.Path("LOCKED.SOR").c_str(), "wb"), kFileErrorInvalidPath);
    EXPECT_EQ(ReadHostFile(locked), "keep");

    EXPECT_EQ(file.Open(folder.Path("NO\\SUCH\\FOLDER.SOR").c_str(), "wb"), kFileErrorInvalidPath);
    EXPECT_EQ(file.Open(nullptr, "wb"), kFileErrorInvalidPath);
    // The two entries are DIR and LOCKED.SOR; none of the refused opens left a temporary file.
    EXPECT_EQ(CountEntries(folder.Host()), 2u);
}

TEST_F(ReplacingFileInterfaceTest, ALinkUnderTheNameIsReplacedItselfNotWrittenThrough)
{
    const std::string outside = folder.Host("OUTSIDE.TXT");
    WriteHostFile(outside, "outside");
    ASSERT_EQ(symlink(outside.c_str(), folder.Host("LINK.SOR").c_str()), 0);
    ASSERT_EQ(file.Open(folder.Path("LINK.SOR").c_str(), "wb"), 0);
    EXPECT_EQ(file.Write("new", 3), 3);
    EXPECT_EQ(file.Close(), 0);
    // The name now holds a regular file. Opening the link for writing in the ordinary way would
    // have changed OUTSIDE.TXT instead.
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Host("LINK.SOR")));
    EXPECT_EQ(ReadHostFile(folder.Host("LINK.SOR")), "new");
    EXPECT_EQ(ReadHostFile(outside), "outside");
}

TEST_F(ReplacingFileInterfaceTest, OtherModesReadAndAppendThroughTheStream)
{
    WriteHostFile(folder.Host("A.TXT"), "abc");
    ASSERT_EQ(file.Open(folder.Path("A.TXT").c_str(), "ab"), 0);
    EXPECT_EQ(file.Write("d", 1), 1);
    EXPECT_EQ(file.Close(), 0);
    ASSERT_EQ(file.Open(folder.Path("A.TXT").c_str(), "rb"), 0);
    // Zero-filled, so the 4 bytes read are followed by a terminator and can be compared as a
    // string; asking for 8 also shows that a short read returns the count it got.
    char bytes[8] = {};
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 4);
    EXPECT_STREQ(bytes, "abcd");
    EXPECT_EQ(file.GetOpenFileSize(), 4);
    EXPECT_EQ(file.Close(), 0);
    // A replacement is written, never read.
    ASSERT_EQ(file.Open(folder.Path("A.TXT").c_str(), "wb"), 0);
    EXPECT_EQ(file.Read(bytes, 1), -1);
    EXPECT_EQ(file.Abandon(), 0);
    EXPECT_EQ(file.Open(folder.Path("MISSING.TXT").c_str(), "rb"), kFileErrorInvalidPath);
}

} // namespace
