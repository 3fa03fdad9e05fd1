// The File Sync gram's gates on the master copy (busy file access, a running
// measurement, printing, names) and the two file accessors kept on a medium
// whose root exists.

#include "support/grams/sync/SyncGramTestSupport.h"
#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/sync/EnglishScreenTexts.h"
#include "support/grams/sync/FakeSyncSystemManager.h"

#include "support/platform/util/UtilTestSupport.h"
#include "fileio/accessor/MediaTable.h"
#include "grams/file/FileTaskServices.h"
#include "grams/sync/AnalysisSyncGram.h"
#include "grams/sync/FileSyncGram.h"
#include "grams/sync/MultiFiberSyncGram.h"
#include "params/areas/PrintBaseGram.h"
#include "platform/util/DirectoryTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using lumidoc::test::FakeSyncSystemManager;
using lumidoc::test::SyncGramTest;
using lumidoc::test::TextOn;

// Checks which file requests the sync gram lets through and where the two file accessors end up
// afterwards. The fixture builds a small set of media in a temporary folder: internal memory and
// USB memory 1 exist, while the SD card and USB memory 2 have roots that are missing. Requests go
// through the master copy, and the tests compare answer codes with accessor paths, filters, status
// bits and the recorded dialog refreshes. Accessors, status and hooks are shared, so TearDown puts
// back what the tests change.
std::vector<int32_t> refreshedDialogs;
// A plain function pointer carries no fixture, which is why the record is kept at file level.
void RecordDialogRefresh(int32_t dialog)
{
    refreshedDialogs.push_back(dialog);
}

class FileSyncGatesTest : public SyncGramTest {
protected:
    void SetUp() override
    {
        SyncGramTest::SetUp();
        home_ = std::make_unique<lumidoc::util::test::TempFolder>();
        // The table is built before the internal root is read from it, and the folders made next
        // have to lie under that root.
        lumidoc::util::BuildDirectoryTable();
        internal_ = lumidoc::util::GetInternalDriveRoot();
        std::filesystem::create_directories(home_->Host("INTERNAL_KM5510/DATA/SUB"));
        std::filesystem::create_directories(home_->Host("usb1"));
        lumidoc::util::SetUsbMemory1Root(home_->Path("usb1").c_str());
        // These two paths are named but not created, which makes the media known yet absent.
        lumidoc::util::SetSdCardRoot(home_->Path("sd-missing").c_str());
        lumidoc::util::SetUsbMemory2Root(home_->Path("usb2-missing").c_str());
        // Has to follow the root settings, since it fills the media from them; a test that changes
        // a root calls it again.
        FillInstrumentMedia();
        // The first accessor starts in a folder below the root. A later fall back to the root
        // itself therefore shows as a change of path.
        GetFirstFileAccessor()->ListDirectory((internal_ + "\\DATA").c_str());
        GetSecondFileAccessor()->ListDirectory(home_->Path("usb1").c_str());
        // Emptied after the listings above, so the record holds what the test's own requests
        // cause.
        refreshedDialogs.clear();
        SetFileDialogRefresh(&RecordDialogRefresh);
        SetSyncSystemManager(&manager_);
    }
    void TearDown() override
    {
        SetSyncSystemManager(nullptr);
        SetFileDialogRefresh(nullptr);
        GetFirstFileAccessor()->SetNameFilter("*.*");
        GetSecondFileAccessor()->SetNameFilter("*.*");
        // SmallerFunctions leaves this bit set.
        GetInstrumentStatus().SetBit37(false);
        SyncGramTest::TearDown();
        home_.reset();
    }
    std::string FirstPath() const
    {
        char path[kAccessorPathSize];
        GetFirstFileAccessor()->CopyCurrentPath(path, sizeof path);
        return path;
    }
    std::string SecondPath() const
    {
        char path[kAccessorPathSize];
        GetSecondFileAccessor()->CopyCurrentPath(path, sizeof path);
        return path;
    }
    int32_t SetText(uint16_t function, const char* text)
    {
        return TextOn(*sync, kAreaFile, function, kOperationSet, text);
    }
    std::string GetText(uint16_t function)
    {
        // The filled buffer tells two cases apart: a get that writes an empty text returns "", and
        // one that writes nothing returns "untouched".
        char buffer[kFileTextBufferSize] = "untouched";
        TextOn(*sync, kAreaFile, function, kOperationGet, buffer);
        return buffer;
    }
    // The names of the files the first accessor lists.
    static std::vector<std::string> ListedFiles()
    {
        std::vector<std::string> names;
        TFileAccessor* accessor = GetFirstFileAccessor();
        for (int32_t n = 0; n < accessor->GetEntryCount(); ++n) {
            TFileEntry entry{};
            // Folders share the list with files and are left out here, as is an entry that cannot
            // be copied.
            if (accessor->CopyListEntry(n, entry) && entry.kind == kEntryFile) {
                names.emplace_back(entry.name);
            }
        }
        return names;
    }
    // OTDR, operation 0: the stored file types read back as they are.
    void SetMenuFunctionForTypes()
    {
        ASSERT_EQ(Set(kAreaMenu, 21, 1), 0);
        ASSERT_EQ(Set(kAreaFile, 23, 0), 0);
    }

    std::unique_ptr<lumidoc::util::test::TempFolder> home_;
    std::string internal_;
    FakeSyncSystemManager manager_;
    lumidoc::test::EnglishScreenTextRange texts_;
};

TEST_F(FileSyncGatesTest, AccessGateRefusesFileWorkWhileAnOperationIsPending)
{
    // Pending and busy are separate bits and either one closes the gate; the second half sets busy
    // alone to show it.
    GetInstrumentStatus().SetFileOperationPending(true);
    for (uint16_t function : {10, 12, 14, 15}) {
        EXPECT_EQ(Set(kAreaFile, function), 720) << function;
    }
    EXPECT_EQ(SetText(17, "NEW"), 720);
    EXPECT_EQ(SetText(18, "NEW"), 720);
    GetInstrumentStatus().SetFileOperationPending(false);
    GetInstrumentStatus().SetFileAccessBusy(true);
    EXPECT_EQ(Set(kAreaFile, 10), 720);
    GetInstrumentStatus().SetFileAccessBusy(false);
    // The same four requests pass once both bits are clear, so the 720 above came from the gate
    // and not from the requests.
    for (uint16_t function : {10, 12, 14, 15}) {
        EXPECT_EQ(Set(kAreaFile, function), 0) << function;
    }
}

TEST_F(FileSyncGatesTest, StartGateLetsAPendingJobGoOnDuringAMeasurement)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetAveragingRunning(true);
    // A measurement blocks file work with 501, but a pending file operation opens the gate again
    // for the same requests, so a job already under way can finish.
    EXPECT_EQ(Set(kAreaFile, 4), 501);
    EXPECT_EQ(Set(kAreaFile, 0), 501);
    status.SetFileOperationPending(true);
    EXPECT_EQ(Set(kAreaFile, 0), 0); // part of the running file job
    EXPECT_EQ(Set(kAreaFile, 4), 0);
    // Both bits are cleared before the printing part, as otherwise they could decide the answers
    // instead of the printing state.
    status.SetFileOperationPending(false);
    status.SetFileAccessBusy(false);
    status.SetAveragingRunning(false);
    status.SetPrinting(true);
    EXPECT_EQ(Set(kAreaFile, 20), 760);
    // The answer depends on the function: 20 reports 760, while 2 and 5 answer 5.
    EXPECT_EQ(Set(kAreaFile, 2), 5); // ends silently while printing
    EXPECT_EQ(Set(kAreaFile, 5), 5);
    status.SetPrinting(false);
    EXPECT_EQ(Set(kAreaFile, 20), 0);
    EXPECT_TRUE(status.IsFileAccessOrOperationPending()); // bit 2 set by the gate
}

TEST_F(FileSyncGatesTest, NameGates)
{
    const std::string sixty(60, 'A');
    // 60 characters are the longest name accepted; one more gives 719.
    EXPECT_EQ(SetText(17, sixty.c_str()), 0);
    EXPECT_EQ(SetText(17, (sixty + "B").c_str()), 719);
    // A space or a dot anywhere in a folder name is refused, also when it is the whole name.
    for (const char* refused : {"a b", "a.b", " ", "."}) {
        EXPECT_EQ(SetText(18, refused), 608) << refused;
    }
    EXPECT_EQ(SetText(18, "FOLDER_1"), 0);
    // The last argument picks the value that is meant. 0 is refused for the first and accepted for
    // the second, and 5 set for the first reads back from there.
    EXPECT_EQ(Set(kAreaFile, 57, 0, 0), 933);
    EXPECT_EQ(Set(kAreaFile, 57, 0, 1), 0);
    EXPECT_EQ(Set(kAreaFile, 57, 5, 0), 0);
    EXPECT_EQ(Get(kAreaFile, 57, 0), 5);
}

TEST_F(FileSyncGatesTest, MissingRemovableMediumFallsBackToTheInternalMemory)
{
    // Medium 1 (the SD card) has no root: the first accessor stays on medium 0.
    EXPECT_EQ(Set(kAreaFile, 37, 1), 646);
    // The accessor began in DATA, so the bare root shows that it really moved. The stored medium
    // is 0 as well, not the 1 that was asked for.
    EXPECT_EQ(FirstPath(), internal_);
    EXPECT_EQ(Get(kAreaFile, 37), 0);
    // Medium 2 (USB memory 1) exists.
    EXPECT_EQ(Set(kAreaFile, 37, 2), 0);
    EXPECT_EQ(FirstPath(), home_->Path("usb1"));
    // Any other value is the internal memory.
    EXPECT_EQ(Set(kAreaFile, 37, 9), 0);
    EXPECT_EQ(FirstPath(), internal_);
    // All three requests refresh dialog 0, the one answered with 646 included.
    EXPECT_EQ(refreshedDialogs, (std::vector<int32_t>{0, 0, 0}));

    // The second accessor falls back the same way.
    refreshedDialogs.clear();
    // Medium 3 is USB memory 2, whose root is missing; the second accessor reports to dialog 1.
    EXPECT_EQ(Set(kAreaFile, 38, 3), 646);
    EXPECT_EQ(SecondPath(), internal_);
    EXPECT_EQ(refreshedDialogs, (std::vector<int32_t>{1}));
}

TEST_F(FileSyncGatesTest, MissingInternalMemoryAnswers646WithoutFallingBack)
{
    // With the internal memory itself gone there is nowhere to fall back to, so the accessor keeps
    // its old path on the USB memory.
    std::filesystem::remove_all(home_->Host("INTERNAL_KM5510"));
    const std::string before = SecondPath();
    EXPECT_EQ(Set(kAreaFile, 38, 0), 646);
    EXPECT_EQ(SecondPath(), before);
}

TEST_F(FileSyncGatesTest, FolderPathStaysOnItsMedium)
{
    EXPECT_EQ(SetText(24, "SUB"), 0);
    // The gram joins the new folder with a forward slash, so both separators stand in one path.
    // The get returns just the last folder.
    EXPECT_EQ(FirstPath(), internal_ + "\\DATA/SUB");
    EXPECT_EQ(GetText(24), "SUB");
    // Two steps up lead from SUB over DATA to the root, where the text read back is empty.
    EXPECT_EQ(SetText(24, ".."), 0);
    EXPECT_EQ(SetText(24, ".."), 0);
    EXPECT_EQ(FirstPath(), internal_);
    EXPECT_EQ(GetText(24), "");
    // Leaving the medium's root is refused and the path stays.
    EXPECT_NE(SetText(24, ".."), 0);
    EXPECT_EQ(FirstPath(), internal_);
    EXPECT_NE(SetText(24, "DATA/SUB"), 0); // one folder at a time
    EXPECT_EQ(FirstPath(), internal_);
    // A folder on the SD card is not named.
    std::filesystem::create_directories(home_->Host("sd"));
    // A new root takes effect in three steps: set it, fill the media again, then list the folder.
    lumidoc::util::SetSdCardRoot(home_->Path("sd").c_str());
    FillInstrumentMedia();
    GetFirstFileAccessor()->ListDirectory(home_->Path("sd").c_str());
    EXPECT_EQ(GetText(24), "untouched");
}

TEST_F(FileSyncGatesTest, FileTypeSetsTheFilterAndListsAgain)
{
    SetMenuFunctionForTypes();
    std::filesystem::create_directories(home_->Host("INTERNAL_KM5510/DATA/T"));
    for (const char* name : {"A.SOR", "B.CSV"}) {
        lumidoc::util::test::WriteHostFile(home_->Host(std::string("INTERNAL_KM5510/DATA/T/") + name), "x");
    }
    // Listed after the files are written, so both names are there for the filter to choose from.
    GetFirstFileAccessor()->ListDirectory((internal_ + "\\DATA\\T").c_str());
    // Type 4 sets the pattern and lists again in one request, so A.SOR drops out without a further
    // call.
    EXPECT_EQ(Set(kAreaFile, 25, 4), 0); // CSV
    char filter[kAccessorFilterSize];
    GetFirstFileAccessor()->GetFilterPattern(filter, sizeof filter);
    EXPECT_STREQ(filter, "*.CSV");
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"B.CSV"});
    EXPECT_EQ(refreshedDialogs, (std::vector<int32_t>{0}));

    // A get with the filter in force changes nothing.
    EXPECT_EQ(Get(kAreaFile, 25), 4);
    EXPECT_EQ(refreshedDialogs.size(), 1u);
    // A get after the filter was changed elsewhere sets it again.
    GetFirstFileAccessor()->SetNameFilter("*.*");
    // This get has a side effect: it compares the filter in force with the stored type, sets *.CSV
    // again and refreshes the dialog a second time.
    EXPECT_EQ(Get(kAreaFile, 25), 4);
    GetFirstFileAccessor()->GetFilterPattern(filter, sizeof filter);
    EXPECT_STREQ(filter, "*.CSV");
    EXPECT_EQ(refreshedDialogs.size(), 2u);
}

TEST_F(FileSyncGatesTest, FileTypeOnAVanishedMediumFallsBackWith646)
{
    SetMenuFunctionForTypes();
    std::filesystem::create_directories(home_->Host("usb1/X"));
    ASSERT_EQ(Set(kAreaFile, 37, 2), 0);
    ASSERT_EQ(SetText(24, "X"), 0);
    // The medium vanishes while the accessor stands in one of its folders, so the new listing
    // fails and the accessor moves to the internal root.
    std::filesystem::remove_all(home_->Host("usb1"));
    EXPECT_EQ(Set(kAreaFile, 25, 1), 646);
    EXPECT_EQ(FirstPath(), internal_);
    // The type is kept although the request answered 646.
    EXPECT_EQ(Get(kAreaFile, 25), 1);
}

TEST_F(FileSyncGatesTest, SmallerFunctions)
{
    EXPECT_EQ(Set(kAreaFile, 33, 1), 0);
    EXPECT_EQ(manager_.config[SyncConfigKey::FileListLabelDisplay], 1);
    // 7 is answered with 0 but does not reach the configuration, which still holds the 1 from
    // before.
    EXPECT_EQ(Set(kAreaFile, 33, 7), 0);
    EXPECT_EQ(manager_.config[SyncConfigKey::FileListLabelDisplay], 1);

    SetMenuFunctionForTypes();
    // The type has to be chosen first, because function 42 sets the file access flag and bit 37
    // here for a flagged type.
    ASSERT_EQ(Set(kAreaFile, 25, 6), 0); // BMP: a flagged type
    EXPECT_EQ(Set(kAreaFile, 42, 1), 0);
    EXPECT_EQ(GetInstrumentStatus().GetFileAccessFlag(), 1);
    EXPECT_TRUE(GetInstrumentStatus().IsBit37Set());

    // Set to 1 beforehand, so the 0 read afterwards must come from function 61.
    sync->GetMultiFiberGram()->SetUpdateFlag(1);
    EXPECT_EQ(Set(kAreaFile, 61), 0);
    EXPECT_EQ(static_cast<CMultiFiberSyncGram*>(sync->GetMultiFiberGram())->GetUpdateFlag(), 0);
}

TEST_F(FileSyncGatesTest, MasterCopyHoldsTheSyncGramsAndPrintReadsTheFileMode)
{
    EXPECT_NE(dynamic_cast<CAnalysisSyncGram*>(sync->GetAnalysisGram()), nullptr);
    EXPECT_NE(dynamic_cast<CMultiFiberSyncGram*>(sync->GetMultiFiberGram()), nullptr);
    // File operation 10 in the top menu makes every print direct (maker 4).
    CPrintBaseGram& print = *sync->GetPrintGram();
    // The named base setters store the values directly, past any override in the sync gram.
    print.CPrintBaseGram::SetPrintEnable(1);
    print.CPrintBaseGram::SetPrinterMaker(1);
    EXPECT_EQ(Set(kAreaFile, 23, 10), 0);
    // The 4 is worked out at the time of the get: the stored maker is still 1 and shows again once
    // the file operation is back at 0.
    EXPECT_EQ(Get(kAreaPrint, 7), 4);
    EXPECT_EQ(Set(kAreaFile, 23, 0), 0);
    EXPECT_EQ(Get(kAreaPrint, 7), 1);
}

} // namespace
