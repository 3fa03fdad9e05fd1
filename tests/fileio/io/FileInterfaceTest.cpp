// Behaviour the stdio and the cached file interfaces share, run on both.

#include "fileio/io/FileCacheInterface.h"
#include "fileio/io/FileErrorCode.h"
#include "fileio/io/FileInterface.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::TempFolder;
using lumidoc::util::test::WriteHostFile;

// Fixture for both interfaces. The base class depends on the type parameter, so tests have to
// reach folder and file through this->. file is declared last and so is destroyed before the
// folder it works in.
template <typename Interface>
class RuntimeFileInterfaceTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<Interface> file = std::make_unique<Interface>();
};

using Interfaces = ::testing::Types<CFileInterface, CFileCacheInterface>;
// Each TYPED_TEST below runs once for every type in Interfaces, with a new folder and interface
// each time, so an expectation here has to hold for both classes.
TYPED_TEST_SUITE(RuntimeFileInterfaceTest, Interfaces);

// "wb" and "w" create a file or fail, unlike plain fopen, which would empty an existing one.
// Adding to a file that is there takes an append mode.
TYPED_TEST(RuntimeFileInterfaceTest, WriteModesNeverReplaceAnExistingFile)
{
    const std::string host = this->folder.Host("T.SOR");
    WriteHostFile(host, "old");
    EXPECT_EQ(this->file->Open(this->folder.Path("T.SOR").c_str(), "wb"), kFileErrorExists);
    EXPECT_EQ(ReadHostFile(host), "old");
    // The same name in another case is the same file on the instrument's media.
    EXPECT_EQ(this->file->Open(this->folder.Path("t.sor").c_str(), "w"), kFileErrorExists);

    ASSERT_EQ(this->file->Open(this->folder.Path("T.SOR").c_str(), "ab"), 0);
    EXPECT_EQ(this->file->Write("+new", 4), 4);
    EXPECT_EQ(this->file->Close(), 0);
    EXPECT_EQ(ReadHostFile(host), "old+new");
}

TYPED_TEST(RuntimeFileInterfaceTest, AnExistingUnreadableFileIsNotTruncated)
{
    const std::string host = this->folder.Host("LOCKED.SOR");
    WriteHostFile(host, "keep");
    // Testing for the file by opening it for reading would fail here and make it look absent, and
    // the write open would then empty it. The check must not depend on read permission.
    ASSERT_EQ(chmod(host.c_str(), S_IWUSR), 0); // writable, not readable
    EXPECT_EQ(this->file->Open(this->folder.Path("LOCKED.SOR").c_str(), "wb"), kFileErrorExists);
    // Read permission has to come back before the content can be compared.
    ASSERT_EQ(chmod(host.c_str(), S_IRUSR | S_IWUSR), 0);
    EXPECT_EQ(ReadHostFile(host), "keep");
}

TYPED_TEST(RuntimeFileInterfaceTest, AFolderOrALinkInTheWayIsNotWrittenThrough)
{
    std::filesystem::create_directory(this->folder.Host("DIR"));
    // A folder takes up the name just as a file does and gives the same code.
    EXPECT_EQ(this->file->Open(this->folder.Path("DIR").c_str(), "wb"), kFileErrorExists);

    // A dangling link is not followed to create its target.
    const std::string target = this->folder.Host("target");
    // An existence test that follows links reports a dangling link as absent, and a plain write
    // open would then create the target.
    ASSERT_EQ(symlink(target.c_str(), this->folder.Host("link").c_str()), 0);
    EXPECT_EQ(this->file->Open(this->folder.Path("link").c_str(), "wb"), kFileErrorExists);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TYPED_TEST(RuntimeFileInterfaceTest, ANewFileIsCreatedAndWritten)
{
    ASSERT_EQ(this->file->Open(this->folder.Path("NEW.CSV").c_str(), "wb"), 0);
    EXPECT_EQ(this->file->Write("a;b\r\n", 5), 5);
    EXPECT_EQ(this->file->Close(), 0);
    EXPECT_EQ(ReadHostFile(this->folder.Host("NEW.CSV")), "a;b\r\n");
    EXPECT_TRUE(this->file->Exists(this->folder.Path("NEW.CSV").c_str()));
    // Lookup ignores case here too: new.csv finds NEW.CSV.
    EXPECT_EQ(this->file->GetFileSize(this->folder.Path("new.csv").c_str()), 5);
}

// The interface has to remember whether its own Open created the file, and keep that past Close.
// Abandon deletes on that knowledge alone, so a file that was there before survives.
TYPED_TEST(RuntimeFileInterfaceTest, AbandonRemovesOnlyAFileItsOpenCreated)
{
    ASSERT_EQ(this->file->Open(this->folder.Path("CUT.SOR").c_str(), "wb"), 0);
    EXPECT_EQ(this->file->Write("part", 4), 4);
    EXPECT_EQ(this->file->Abandon(), 0);
    EXPECT_FALSE(std::filesystem::exists(this->folder.Host("CUT.SOR")));
    // Closed already (a writer whose close failed), the created file goes too.
    ASSERT_EQ(this->file->Open(this->folder.Path("CUT.SOR").c_str(), "wb"), 0);
    EXPECT_EQ(this->file->Close(), 0);
    EXPECT_EQ(this->file->Abandon(), 0);
    EXPECT_FALSE(std::filesystem::exists(this->folder.Host("CUT.SOR")));

    WriteHostFile(this->folder.Host("OLD.SOR"), "old");
    // The same object created CUT.SOR a moment ago. Opening an existing file must replace that
    // memory, or Abandon would delete a file it did not make.
    ASSERT_EQ(this->file->Open(this->folder.Path("OLD.SOR").c_str(), "rb"), 0);
    EXPECT_EQ(this->file->Abandon(), 0);
    EXPECT_EQ(this->file->Open(this->folder.Path("OLD.SOR").c_str(), "wb"), kFileErrorExists);
    // The refused open created nothing, so there is nothing to remove and Abandon still returns 0.
    EXPECT_EQ(this->file->Abandon(), 0);
    EXPECT_EQ(ReadHostFile(this->folder.Host("OLD.SOR")), "old");
}

TYPED_TEST(RuntimeFileInterfaceTest, TheOpenFileIsSizedItselfNotByItsPath)
{
    // With no file open the size is -1, which cannot be mistaken for an empty file's 0.
    EXPECT_EQ(this->file->GetOpenFileSize(), -1);
    EXPECT_EQ(this->file->GetLastErrorCode(), kFileErrorIrregularFormat);
    WriteHostFile(this->folder.Host("T.SOR"), "12345");
    WriteHostFile(this->folder.Host("OTHER.SOR"), "a longer file");
    ASSERT_EQ(this->file->Open(this->folder.Path("T.SOR").c_str(), "rb"), 0);
    // Another file takes the path's place after the open.
    std::filesystem::rename(this->folder.Host("OTHER.SOR"), this->folder.Host("T.SOR"));
    // The path now leads to the 13 bytes of "a longer file". The open stream still refers to the
    // 5-byte file it was opened on, since a rename changes the name and not the open file. Code
    // that sizes a buffer for the open file needs the second figure.
    EXPECT_EQ(this->file->GetFileSize(this->folder.Path("T.SOR").c_str()), 13);
    EXPECT_EQ(this->file->GetOpenFileSize(), 5);
    EXPECT_EQ(this->file->Close(), 0);
}

TYPED_TEST(RuntimeFileInterfaceTest, OpenFailuresGiveTheirCodes)
{
    EXPECT_EQ(this->file->Open(this->folder.Path("MISSING.SOR").c_str(), "rb"), kFileErrorInvalidPath);
    // The missing part here is the parent folder; Open does not create it and gives the same code
    // as for a missing file.
    EXPECT_EQ(this->file->Open(this->folder.Path("NO\\SUCH\\FOLDER.SOR").c_str(), "wb"), kFileErrorInvalidPath);
    // A drive letter without media behind it.
    EXPECT_EQ(this->file->Open("Q:\\A.SOR", "rb"), kFileErrorInvalidPath);
    // A null path is reported as an invalid path, like the other failures.
    EXPECT_EQ(this->file->Open(nullptr, "rb"), kFileErrorInvalidPath);
}

TYPED_TEST(RuntimeFileInterfaceTest, OperationsWithoutAnOpenFileRecordTheirCodes)
{
    char byte = 0;
    // Without an open file Close returns plain 1 and leaves the code in GetLastErrorCode, whereas
    // a failed flush returns the code itself. Callers should test for non-zero.
    EXPECT_EQ(this->file->Close(), 1);
    EXPECT_EQ(this->file->GetLastErrorCode(), kFileErrorClose);
    EXPECT_EQ(this->file->Read(&byte, 1), -1);
    EXPECT_EQ(this->file->GetLastErrorCode(), kFileErrorRead);
    EXPECT_EQ(this->file->Write(&byte, 1), -1);
    EXPECT_EQ(this->file->GetLastErrorCode(), kFileErrorWrite);
    // Both interfaces agree here for different reasons: one has no open stream, the other refuses
    // every seek tested.
    EXPECT_EQ(this->file->Seek(0, SEEK_SET), 1);
    EXPECT_EQ(this->file->GetLastErrorCode(), kFileErrorIrregularFormat);

    // Puts kFileErrorClose in the last error. The seek above left the very code expected next, so
    // without this step a GetFileSize that recorded nothing would pass.
    this->file->Close();
    EXPECT_EQ(this->file->GetFileSize(this->folder.Path("MISSING.SOR").c_str()), -1);
    EXPECT_EQ(this->file->GetLastErrorCode(), kFileErrorIrregularFormat);
    EXPECT_FALSE(this->file->Exists(this->folder.Path("MISSING.SOR").c_str()));

    // Closing twice reports the second close instead of closing again.
    ASSERT_EQ(this->file->Open(this->folder.Path("ONCE.SOR").c_str(), "wb"), 0);
    EXPECT_EQ(this->file->Close(), 0);
    EXPECT_EQ(this->file->Close(), 1);
}

TYPED_TEST(RuntimeFileInterfaceTest, AFullDiskIsReportedByClose)
{
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    // The bytes wait in a buffer; only writing them out meets the full device.
    ASSERT_EQ(this->file->Open("/dev/full", "ab"), 0);
    EXPECT_EQ(this->file->Write("0123456789", 10), 10);
    // Write has already returned its full count, so a caller that ignores the result of Close
    // would take a lost file for a good one.
    EXPECT_EQ(this->file->Close(), kFileErrorNoSpace);
    EXPECT_EQ(this->file->GetLastErrorCode(), kFileErrorNoSpace);
}

TYPED_TEST(RuntimeFileInterfaceTest, ErrorCodeOperationsMapTheLastErrorNumber)
{
    // Construction forgets earlier failures: every operation gives its default.
    errno = ENOSPC;
    // ENOSPC is set just before construction. Were it still in force, GetWriteErrorCode would give
    // the no-space code instead of its default.
    auto fresh = std::make_unique<TypeParam>();
    EXPECT_EQ(fresh->GetFormatErrorCode(), kFileErrorFormat);
    EXPECT_EQ(fresh->GetOpenErrorCode(), kFileErrorOpen);
    EXPECT_EQ(fresh->GetWriteErrorCode(), kFileErrorWrite);
    EXPECT_EQ(fresh->GetReadErrorCode(), kFileErrorRead);
    EXPECT_EQ(fresh->GetUnsupportedErrorCode(), kFileErrorUnsupported);
    // An errno set after construction does count. It is looked up when the code is asked for, so a
    // call in between that changes errno would change the answer.
    errno = EROFS;
    EXPECT_EQ(fresh->GetWriteErrorCode(), kFileErrorWriteProtected);
}

// Runs on CFileInterface alone, because the cached interface refuses to seek.
TEST(FileInterfaceTest, SeeksAndReadsThroughTheStream)
{
    TempFolder folder;
    WriteHostFile(folder.Host("DATA.BIN"), "0123456789");
    auto file = std::make_unique<CFileInterface>();
    ASSERT_EQ(file->Open(folder.Path("DATA.BIN").c_str(), "rb"), 0);
    // Four back from the end of ten bytes is offset 6, where "6789" begins.
    EXPECT_EQ(file->Seek(-4, SEEK_END), 0);
    char bytes[8] = {};
    // Eight bytes are asked for and four are left. The rest of the zeroed array ends the string
    // for the comparison below.
    EXPECT_EQ(file->Read(bytes, sizeof bytes), 4);
    EXPECT_STREQ(bytes, "6789");
    EXPECT_EQ(file->Close(), 0);
}

TEST(FileInterfaceTest, AnOpenStreamIsClosedWhenTheInterfaceEnds)
{
    TempFolder folder;
    {
        // The inner scope destroys the interface without a Close. Its destructor has to close the
        // stream, which writes out the three buffered bytes, before the host file is read.
        auto file = std::make_unique<CFileInterface>();
        ASSERT_EQ(file->Open(folder.Path("LEFT.TXT").c_str(), "wb"), 0);
        EXPECT_EQ(file->Write("abc", 3), 3);
    }
    EXPECT_EQ(ReadHostFile(folder.Host("LEFT.TXT")), "abc");
}

} // namespace
