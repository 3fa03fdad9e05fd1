// The local accessor's single-path operations and its open file, and the
// fixed answers of the network accessor.

#include "support/fileio/accessor/AccessorTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using lumidoc::fileaccess::test::AccessorTest;
using lumidoc::fileaccess::test::HostExists;
using lumidoc::fileaccess::test::ReadHostFile;
using lumidoc::fileaccess::test::TestAccessorSet;
using lumidoc::fileaccess::test::WriteHostFile;
using lumidoc::util::test::CountEntries;
using lumidoc::util::test::FileSizeLimit;

// Each test drives the local accessor as part of a whole set, because a copy also needs the proxy
// and the settings that belong to it. The set is declared before the reference, which is bound to
// one of its members.
class FileAccessorLocalTest : public AccessorTest {
protected:
    TestAccessorSet<> set;
    TFileAccessorLocal& local = set.local;
};

TEST_F(FileAccessorLocalTest, AppendingToAMissingPathCreatesIt)
{
    const std::string path = Internal("NEW.TXT");
    // The second argument opens for writing and the third appends; the tests below use 1, 0 to
    // replace a file and 0, 0 to read one.
    ASSERT_EQ(local.OpenFile(path.c_str(), 1, 1), kAccessorOk);
    uint32_t count = 0;
    // WriteExact returns a code and reports the bytes through its last argument, while Write
    // further down returns the byte count itself.
    EXPECT_EQ(local.WriteExact("abc", 3, count), kAccessorOk);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(local.CloseFile(), kAccessorOk);
    EXPECT_EQ(ReadHostFile(HostInternal("NEW.TXT")), "abc");

    // The second opening finds the three bytes of the first and must go on behind them; had it
    // started over, the file would hold "def".
    ASSERT_EQ(local.OpenFile(path.c_str(), 1, 1), kAccessorOk);
    EXPECT_EQ(local.Write("def", 3), 3);
    EXPECT_EQ(local.CloseFile(), kAccessorOk);
    EXPECT_EQ(ReadHostFile(HostInternal("NEW.TXT")), "abcdef");
}

TEST_F(FileAccessorLocalTest, WritingReplacesAFileOnlyWhenClosed)
{
    const std::string path = Internal("A.TXT");
    WriteHostFile(HostInternal("A.TXT"), "old contents");
    ASSERT_EQ(local.OpenFile(path.c_str(), 1, 0), kAccessorOk);
    EXPECT_EQ(local.Write("new", 3), 3);
    // The host file is read while the accessor still has its file open, so the three new bytes
    // must not show under this name yet.
    EXPECT_EQ(ReadHostFile(HostInternal("A.TXT")), "old contents");
    EXPECT_EQ(local.CloseFile(), kAccessorOk);
    EXPECT_EQ(ReadHostFile(HostInternal("A.TXT")), "new");
    // A single entry means that nothing the writing needed on the way is left beside A.TXT.
    EXPECT_EQ(CountEntries(HostInternal()), 1u);

    // A file marked read-only is not replaced.
    ASSERT_EQ(local.SetFileAttribute(path.c_str(), 0), kAccessorOk);
    // The refusal comes at the opening, before a byte is written, so no CloseFile follows.
    EXPECT_EQ(local.OpenFile(path.c_str(), 1, 0), kAccessorDenied);
    EXPECT_EQ(ReadHostFile(HostInternal("A.TXT")), "new");
}

TEST_F(FileAccessorLocalTest, ReadingSeekingAndTheEndOfTheFile)
{
    WriteHostFile(HostInternal("R.BIN"), "0123456789");
    char buffer[16] = {};
    // The odd start value shows that a failed ReadExact sets the count to 0 and does not leave it
    // alone.
    uint32_t count = 99;
    EXPECT_EQ(local.ReadExact(buffer, 4, count), kAccessorNoOpenFile);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(local.Seek(0, SEEK_SET), kAccessorNoOpenFile);
    EXPECT_EQ(local.WriteExact("x", 1, count), kAccessorNoOpenFile);
    // Read has no code to return, so a missing file looks like 0 bytes. Together with a true
    // IsEndOfFile this ends a loop that reads until the end.
    EXPECT_EQ(local.Read(buffer, 4), 0);
    EXPECT_TRUE(local.IsEndOfFile());

    ASSERT_EQ(local.OpenFile(Internal("R.BIN").c_str(), 0, 0), kAccessorOk);
    EXPECT_EQ(local.ReadExact(buffer, 4, count), kAccessorOk);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Two bytes before the end of ten is offset 8. Asking for 4 there gives "89", a count of 2 and
    // the short transfer code; what was read is still delivered.
    EXPECT_EQ(local.Seek(-2, SEEK_END), kAccessorOk);
    EXPECT_EQ(local.ReadExact(buffer, 4, count), kAccessorShortTransfer);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_TRUE(local.IsEndOfFile());
    // A position before the start is refused, but the file stays open: the CloseFile that follows
    // still succeeds.
    EXPECT_EQ(local.Seek(-1, SEEK_SET), kAccessorFailed);
    EXPECT_EQ(local.CloseFile(), kAccessorOk);

    // The size is written on success and on failure: 7 becomes 10 for the file and then 0 for the
    // missing path.
    uint64_t size = 7;
    EXPECT_EQ(local.GetFileSize(Internal("R.BIN").c_str(), size), kAccessorOk);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(local.GetFileSize(Internal("GONE").c_str(), size), kAccessorNotFound);
    EXPECT_EQ(size, 0u);
}

TEST_F(FileAccessorLocalTest, OpeningFailuresHaveTheirCodes)
{
    MakeHostFolder(HostInternal("DIR"));
    EXPECT_EQ(local.OpenFile(Internal("GONE").c_str(), 0, 0), kAccessorNotFound);
    // Opening for writing creates a file but not its folder, so a missing parent gives the same
    // code as a missing file.
    EXPECT_EQ(local.OpenFile(Internal("NO_FOLDER/NEW").c_str(), 1, 0), kAccessorNotFound);
    EXPECT_EQ(local.OpenFile(Internal("DIR").c_str(), 1, 0), kAccessorCannotOpen);
    EXPECT_EQ(local.OpenFile(Internal("DIR").c_str(), 0, 0), kAccessorCannotOpen);
}

TEST_F(FileAccessorLocalTest, AFullDestinationAnswers11WithTheFileClosed)
{
    const std::string big(3 * 1024 * 1024, 'z');
    WriteHostFile(HostInternal("BIG.BIN"), big);
    TestAccessorSet<> destination;
    // CopyFileTo is given no target folder. The copy goes to the folder the destination proxy has
    // listed, so the listing has to come first.
    destination.proxy.ListDirectory(Sd().c_str());
    uint16_t result = 0;
    {
        // A limit of 1 MiB stops the 3 MiB copy part of the way. The block ends the limit before
        // the checks and the second copy, which needs the full size.
        FileSizeLimit limit(1024 * 1024);
        result = local.CopyFileTo(Internal("BIG.BIN").c_str(), &destination.proxy);
    }
    EXPECT_EQ(result, kAccessorNoSpace);
    uint32_t count = 0;
    // Writing is used as a probe: this code says that the failed copy has left no file open in the
    // destination accessor.
    EXPECT_EQ(destination.local.WriteExact("x", 1, count), kAccessorNoOpenFile);
    EXPECT_EQ(CountEntries(HostSd()), 0u); // neither a partial copy nor a temporary file
    // The progress is marked as done after a failed copy too.
    EXPECT_EQ(set.settings.progressDone.load(), 1);
    EXPECT_EQ(ReadHostFile(HostInternal("BIG.BIN")).size(), big.size());

    // A whole copy through the 1 MiB buffer.
    EXPECT_EQ(local.CopyFileTo(Internal("BIG.BIN").c_str(), &destination.proxy), kAccessorOk);
    // At 1 MiB a pass the file takes three passes. A lost or doubled piece would change the length
    // and fail the comparison.
    EXPECT_EQ(ReadHostFile(HostSd("BIG.BIN")), big);
}

TEST_F(FileAccessorLocalTest, CopiesRefuseAReadOnlyDestinationFile)
{
    WriteHostFile(HostInternal("A.SOR"), "new");
    WriteHostFile(HostSd("A.SOR"), "kept");
    TestAccessorSet<> destination;
    destination.proxy.ListDirectory(Sd().c_str());
    ASSERT_EQ(destination.local.SetFileAttribute(Sd("A.SOR").c_str(), 0), kAccessorOk);
    // In a copy a read-only target has its own code, not the kAccessorDenied that OpenFile gives.
    // The missing sources below likewise give kAccessorNoSource and not kAccessorNotFound.
    EXPECT_EQ(local.CopyFileTo(Internal("A.SOR").c_str(), &destination.proxy), kAccessorDestinationRefused);
    EXPECT_EQ(ReadHostFile(HostSd("A.SOR")), "kept");
    EXPECT_EQ(local.CopyFileTo(Internal("GONE.SOR").c_str(), &destination.proxy), kAccessorNoSource);
    EXPECT_EQ(local.CopyDirectoryTo(Internal("GONE").c_str(), &destination.proxy), kAccessorNoSource);
}

TEST_F(FileAccessorLocalTest, AttributesApplyToRegularFilesOnly)
{
    MakeHostFolder(HostInternal("DIR"));
    EXPECT_EQ(local.SetFileAttribute(Internal("DIR").c_str(), 0), kAccessorNotFound);
    EXPECT_EQ(local.SetFileAttribute(Internal("GONE").c_str(), 0), kAccessorNotFound);

    const std::string host = HostInternal("A.SOR");
    WriteHostFile(host, "a");
    std::filesystem::permissions(host, static_cast<std::filesystem::perms>(0640));
    struct Case {
        int32_t mode;
        uint32_t expected;
    };
    // The rows build on each other. Mode 0 takes the write bits away, 0640 to 0440, and a mode
    // other than 0 gives the owner's bit back, so 7 acts like 1.
    for (const Case& c : {Case{0, 0440}, Case{1, 0640}, Case{0, 0440}, Case{7, 0640}}) {
        EXPECT_EQ(local.SetFileAttribute(Internal("A.SOR").c_str(), c.mode), kAccessorOk);
        struct stat st {};
        stat(host.c_str(), &st);
        // The mask drops the file type bits that stat puts into the same field.
        EXPECT_EQ(st.st_mode & 07777, c.expected) << c.mode;
    }
}

TEST_F(FileAccessorLocalTest, DirectoriesAndRenamesHaveTheirCodes)
{
    EXPECT_EQ(local.MakeDirectory(Internal("D").c_str()), kAccessorOk);
    EXPECT_EQ(local.MakeDirectory(Internal("D").c_str()), kAccessorExists);
    // A missing parent is a plain failure here, while OpenFile answers the same case with
    // kAccessorNotFound.
    EXPECT_EQ(local.MakeDirectory(Internal("GONE/D").c_str()), kAccessorFailed);
    // 300 characters exceed the 255 bytes that common file systems allow for one name.
    EXPECT_EQ(local.MakeDirectory(Internal(std::string(300, 'n')).c_str()), kAccessorNameTooLong);
    EXPECT_EQ(local.RenamePath(Internal("GONE").c_str(), Internal("X").c_str()), kAccessorNotFound);
    EXPECT_EQ(local.DeleteFile(Internal("GONE").c_str()), kAccessorNotFound);
    EXPECT_EQ(local.DeleteDirectory(Internal("GONE").c_str()), kAccessorNotFound);
    EXPECT_EQ(local.DeleteDirectory(Internal("D").c_str()), kAccessorOk);
    EXPECT_FALSE(HostExists(HostInternal("D")));
}

TEST_F(FileAccessorLocalTest, CountingTakesEveryEntry)
{
    WriteHostFile(HostInternal("T/A"), "a");
    WriteHostFile(HostInternal("T/S/B"), "b");
    int32_t count = 5;
    EXPECT_EQ(local.CountFiles(Internal("T").c_str(), 10, count), kAccessorOk);
    // The result is added to the caller's value: 5 and 2 make 7. The 2 equals the number of
    // regular files, A and B, although the tree also holds the folder S.
    EXPECT_EQ(count, 7);
    count = 5;
    // B lies one folder below T, which is too deep for a limit of 1. The count is then cleared, so
    // no partial sum is left.
    EXPECT_EQ(local.CountFiles(Internal("T").c_str(), 1, count), kAccessorTooDeep);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(local.CountFiles(Internal("T").c_str(), 0, count), kAccessorTooDeep);
}

TEST_F(FileAccessorLocalTest, DeletingALinkLeavesTheModeOfItsTarget)
{
    const std::string target = folder.Host("TARGET");
    WriteHostFile(target, "t");
    std::filesystem::permissions(target, static_cast<std::filesystem::perms>(0600));
    std::filesystem::create_symlink(target, HostInternal("LINK"));
    // Changing a mode through a link changes its target. The delete must therefore remove the link
    // without touching permissions on the way.
    EXPECT_EQ(local.DeleteFile(Internal("LINK").c_str()), kAccessorOk);
    EXPECT_FALSE(HostExists(HostInternal("LINK")));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(FileAccessorLocalTest, PathQuestions)
{
    WriteHostFile(HostInternal("F"), "f");
    EXPECT_TRUE(local.Exists(Internal("F").c_str()));
    EXPECT_TRUE(local.IsFile(Internal("F").c_str()));
    EXPECT_FALSE(local.IsDirectory(Internal("F").c_str()));
    EXPECT_TRUE(local.IsDirectory(Internal().c_str()));
    EXPECT_FALSE(local.IsFile(Internal().c_str()));
    EXPECT_FALSE(local.Exists(Internal("GONE").c_str()));
    EXPECT_TRUE(local.Exists("C:")); // a bare drive is its root
    // FileExists is 1 for a regular file and 0 for a folder, so it answers like IsFile and not
    // like Exists.
    EXPECT_EQ(local.FileExists(Internal("F").c_str()), 1);
    EXPECT_EQ(local.FileExists(Internal().c_str()), 0);
    EXPECT_GT(local.GetFreeSpace(Internal().c_str()), 0u);
    // A missing path gives 0 bytes, which a caller cannot tell from a full medium.
    EXPECT_EQ(local.GetFreeSpace(Internal("GONE").c_str()), 0u);
}

TEST(FileAccessorFTPTest, EveryOperationAnswersAFixedValue)
{
    TFileAccessorFTP ftp;
    uint32_t count = 1;
    int32_t files = 3;
    uint64_t size = 4;
    char buffer[4];
    TFileListing draft{};
    // The accessor serves as its own destination here, which works because the answer is fixed.
    EXPECT_EQ(ftp.CopyFileTo("a", &ftp), kAccessorOk);
    EXPECT_EQ(ftp.DeleteFile("a"), kAccessorOk);
    EXPECT_EQ(ftp.CheckDirectory("a", "b", draft), 1);
    EXPECT_EQ(ftp.GetFreeSpace("a"), 0u);
    EXPECT_EQ(ftp.CountFiles("a", 0, files), kAccessorOk);
    // The count is left at 3, so a caller that adds up files gets no contribution from this
    // accessor and no error.
    EXPECT_EQ(files, 3);
    // All three questions are true for the same path, so they cannot be used to tell a file from a
    // folder here.
    EXPECT_TRUE(ftp.Exists("a"));
    EXPECT_TRUE(ftp.IsFile("a"));
    EXPECT_TRUE(ftp.IsDirectory("a"));
    EXPECT_TRUE(ftp.IsEndOfFile());
    EXPECT_EQ(ftp.Read(buffer, 4), 0);
    EXPECT_EQ(ftp.ReadExact(buffer, 4, count), kAccessorOk);
    EXPECT_EQ(ftp.GetFileSize("a", size), kAccessorOk);
    EXPECT_EQ(ftp.Seek(1, SEEK_SET), kAccessorOk);
}

} // namespace
