// The file kind's file and folder operations: make, rename, copy and delete
// through the two file accessors and the file dialog's cursor and marks; the
// deletes by name stay on the instrument's media.

#include "support/grams/file/FileGramWorld.h"

#include "platform/status/InstrumentStatus.h"

#include <filesystem>
#include <string>

namespace filegramtest {
namespace {

namespace fs = std::filesystem;
using lumidoc::util::test::WriteHostFile;

// Adds a host folder for the internal drive to the usual src and dst. Tests write through
// internal_ on the host side and name the same files through GetInternalDriveRoot on the
// instrument's side.
class FileFolderOperationsTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        internal_ = folder_->Host("INTERNAL_KM5510");
        fs::create_directories(internal_ + "/DATA");
    }

    // The same function 14 as the local delete, but with a remote origin it takes its target from
    // the text and not from the marks or the cursor.
    int32_t DeleteRemote(const std::string& text) { return RunText(14, text.c_str(), kOriginRemote); }
    void CursorOn(const std::string& name)
    {
        // The cursor is an index into the listing, so the folder is listed again before the entry
        // is looked up.
        ListSource();
        GetFileDialogCursor().SetCursor(EntryOf(name));
    }
    // Lists a folder of the internal drive in the first accessor.
    void ListInternal(const std::string& relative)
    {
        GetFirstFileAccessor()->ListDirectory((std::string(lumidoc::util::GetInternalDriveRoot()) + "\\" + relative).c_str());
    }
    // A folder nested deeper than the accessors walk.
    void MakeDeepTree(const std::string& host)
    {
        std::string path = host;
        // Twelve folders inside each other, with a file at the very bottom so that the tree is not
        // just empty folders.
        for (int level = 0; level < 12; ++level) {
            path += "/L";
        }
        fs::create_directories(path);
        WriteHostFile(path + "/F.SOR", "x");
    }

    std::string internal_;
};

TEST_F(FileFolderOperationsTest, RenameRefusesTakenAndReservedNames)
{
    WriteHostFile(SourceHost("A.SOR"), "a");
    fs::create_directories(SourceHost("TAKEN"));
    CursorOn("A.SOR");
    // The refusals come first while the cursor still stands on A.SOR: 605 for a name in use, even
    // by a folder, and 608 for a reserved device name.
    EXPECT_EQ(RunText(17, "TAKEN"), 605);
    EXPECT_EQ(RunText(17, "COM1"), 608);
    EXPECT_EQ(RunText(17, "B.SOR"), 0);
    EXPECT_TRUE(fs::exists(SourceHost("B.SOR")));
    EXPECT_FALSE(fs::exists(SourceHost("A.SOR")));
    // Found without another ListSource, so the rename has refreshed the listing itself.
    EXPECT_GE(EntryOf("B.SOR"), 0);
    EXPECT_FALSE(GetInstrumentStatus().IsFileAccessOrOperationPending());
}

TEST_F(FileFolderOperationsTest, MakeFolderInTheCurrentFolder)
{
    EXPECT_EQ(RunText(18, "NEWDIR"), 0);
    EXPECT_TRUE(fs::is_directory(SourceHost("NEWDIR")));
    EXPECT_GE(EntryOf("NEWDIR"), 0);
    EXPECT_EQ(RunText(18, "A:B"), 608);
    EXPECT_EQ(RunText(18, "NEWDIR"), 605);
}

TEST_F(FileFolderOperationsTest, CopiesGoToTheSecondAccessor)
{
    WriteHostFile(SourceHost("A.SOR"), "a");
    WriteHostFile(SourceHost("B.SOR"), "b");
    WriteHostFile(SourceHost("F/C.SOR"), "c");
    CursorOn("A.SOR");
    // The listing and the cursor still show the file, so the copy has to notice on disk that it is
    // gone.
    fs::remove(SourceHost("A.SOR")); // gone since the listing
    EXPECT_EQ(Run(10), 612);
    EXPECT_FALSE(GetInstrumentStatus().IsFileOperationPending());

    CursorOn("B.SOR");
    EXPECT_EQ(Run(10), 0);
    EXPECT_TRUE(fs::exists(DestinationHost("B.SOR")));
    // A copy that worked leaves the operation pending, unlike the failed one above; the test
    // clears it before going on.
    EXPECT_TRUE(GetInstrumentStatus().IsFileOperationPending());
    GetInstrumentStatus().SetFileOperationPending(false);

    EXPECT_EQ(Run(12), 612); // the cursor is on a file
    CursorOn("F");
    EXPECT_EQ(Run(12), 0);
    EXPECT_TRUE(fs::exists(DestinationHost("F/C.SOR")));

    // The earlier copies are removed, so the file found at the end must come from the marked copy.
    fs::remove_all(DestinationHost("F"));
    fs::remove(DestinationHost("B.SOR"));
    ListSource();
    Mark("B.SOR");
    EXPECT_EQ(Run(10), 0);
    EXPECT_TRUE(fs::exists(DestinationHost("B.SOR")));
}

TEST_F(FileFolderOperationsTest, LocalDeleteTakesTheMarksOrTheCursor)
{
    for (const char* name : {"A.SOR", "B.SOR", "C.SOR"}) {
        WriteHostFile(SourceHost(name), "x");
    }
    ListSource();
    // Two marks go in one run; C.SOR later goes with the cursor alone, as nothing is marked then.
    Mark("A.SOR");
    Mark("B.SOR");
    EXPECT_EQ(Run(14), 0);
    EXPECT_FALSE(fs::exists(SourceHost("A.SOR")));
    EXPECT_FALSE(fs::exists(SourceHost("B.SOR")));
    CursorOn("C.SOR");
    EXPECT_EQ(Run(14), 0);
    EXPECT_FALSE(fs::exists(SourceHost("C.SOR")));
    EXPECT_EQ(GetInstrumentStatus().GetFileAccessFlag(), 0);
}

TEST_F(FileFolderOperationsTest, TooDeepTreesAreRefused)
{
    MakeDeepTree(internal_ + "/DATA/DEEP");
    ListInternal("DATA");
    GetFileDialogCursor().SetCursor(EntryOf("DEEP"));
    // Deleting by cursor, by remote text and by name give the same 636, while the copy has its own
    // code, 641.
    EXPECT_EQ(Run(15), 636);
    EXPECT_EQ(DeleteRemote("DEEP"), 636);
    EXPECT_EQ(File().DeleteFolderByName("DEEP"), 636);
    ListInternal("DATA");
    GetFileDialogCursor().SetCursor(EntryOf("DEEP"));
    EXPECT_EQ(Run(12), 641);
    EXPECT_TRUE(fs::exists(internal_ + "/DATA/DEEP"));
}

TEST_F(FileFolderOperationsTest, RemoteDeleteOfFilesAndFolders)
{
    WriteHostFile(internal_ + "/DATA/A.SOR", "a");
    WriteHostFile(internal_ + "/DATA/F/B.SOR", "b");
    ListInternal("DATA");
    EXPECT_EQ(DeleteRemote("NOPE"), 612);
    EXPECT_TRUE(fs::exists(internal_ + "/DATA/A.SOR"));
    EXPECT_EQ(DeleteRemote("A.SOR"), 0);
    EXPECT_FALSE(fs::exists(internal_ + "/DATA/A.SOR"));
    // A full path from the drive's root works as well as the bare name above, and the folder goes
    // together with its file.
    const std::string folder = std::string(lumidoc::util::GetInternalDriveRoot()) + "\\DATA\\F";
    EXPECT_EQ(DeleteRemote(folder), 0);
    EXPECT_FALSE(fs::exists(internal_ + "/DATA/F"));
}

TEST_F(FileFolderOperationsTest, DeletesByNameStayOnTheInstrumentsMedia)
{
    WriteHostFile(SourceHost("OUTSIDE.SOR"), "keep");
    fs::create_directories(internal_ + "/DATA/SUB");
    // Both links lie inside DATA but lead out to src, so a check of the path's text alone would
    // accept them.
    fs::create_symlink(SourceHost("OUTSIDE.SOR"), internal_ + "/DATA/LINK.SOR");
    fs::create_directory_symlink(folder_->Host("src"), internal_ + "/DATA/LINKDIR");
    ListInternal("DATA");
    const std::string root = lumidoc::util::GetInternalDriveRoot();
    // The second path climbs out step by step: from SUB the three .. lead to DATA, to the drive's
    // root and to the test's folder, and src follows. The root itself is refused too, as are the
    // two links by their bare names.
    for (const std::string& refused :
         {folder_->Path("src") + "\\OUTSIDE.SOR", root + "\\DATA\\SUB\\..\\..\\..\\src\\OUTSIDE.SOR", root,
          std::string("LINK.SOR"), std::string("LINKDIR")}) {
        EXPECT_EQ(DeleteRemote(refused), 612) << refused;
        EXPECT_EQ(File().DeleteFolderByName(refused.c_str()), 612) << refused;
    }
    EXPECT_TRUE(fs::exists(SourceHost("OUTSIDE.SOR")));
    EXPECT_TRUE(fs::is_directory(internal_));
    // The link is still there as well, so a refused delete removes neither the target nor the
    // link.
    EXPECT_TRUE(fs::is_symlink(internal_ + "/DATA/LINK.SOR"));
}

TEST_F(FileFolderOperationsTest, MissingMediumRefusesEveryOperation)
{
    // Leaves the table with a single medium whose folder does not exist, so src no longer lies on
    // any known medium although it is still on disk.
    SetMediaEntry(GetMediaTable()[0], "Gone", folder_->Path("gone").c_str(), kMediumLocal);
    SetMediaCount(1);
    for (uint16_t function : {10, 12, 14, 15}) {
        EXPECT_EQ(Run(function), 646) << function;
    }
    EXPECT_EQ(RunText(18, "NEWDIR"), 646);
    EXPECT_FALSE(fs::exists(SourceHost("NEWDIR")));
}

} // namespace
} // namespace filegramtest
