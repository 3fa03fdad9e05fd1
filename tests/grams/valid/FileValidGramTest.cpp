/*
 * Sends File area requests to the synchronised grams and checks how stored words turn into the
 * values read back. The operation (function 23) and the file type (function 25) are kept as
 * written but read according to the menu function, the open pages and each other, so tests set the
 * menu function first, then the operation, then the type. Function 66 starts a run, which is
 * checked by its return code, FileAreaResult and the instrument status. That status is shared, so
 * it is reset between runs within a test.
 */
#include "support/grams/sync/SyncGramTestSupport.h"

#include "fileio/accessor/MediaTable.h"
#include "grams/sync/FileSyncGram.h"
#include "params/areas/FileBaseGram.h"

#include <cstring>

namespace {

using lumidoc::test::SyncGramTest;

class FileValidGramTest : public SyncGramTest {
protected:
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    void SetMenuFunction(uint16_t code) { ASSERT_EQ(Set(kAreaMenu, 21, code), 0); }
    // Shows the words as stored, which can differ from what Get reports for the same function.
    const FileBlock& Block() { return *static_cast<const FileBlock*>(sync->GetFileGram()->GetDataBlock()); }
};

TEST_F(FileValidGramTest, ReportOperationNeedsTheReportPage)
{
    SetMenuFunction(0);
    EXPECT_EQ(Set(kAreaFile, 23, 14), 0);
    EXPECT_EQ(Set(kAreaFile, 25, 21), 0);
    // The stored 14 and 21 are hidden while the report page is closed. Opening the page brings
    // both back without a second write, so reading must not alter the block.
    EXPECT_EQ(Get(kAreaFile, 23), 0);
    EXPECT_EQ(Get(kAreaFile, 25), 10); // operation 0 of the top menu
    pages.open[static_cast<int>(FileMenuPage::Report)] = true;
    EXPECT_EQ(Get(kAreaFile, 23), 14);
    EXPECT_EQ(Get(kAreaFile, 25), 21);
    // Type 3 is stored as given but reads as 1 in the report operation.
    EXPECT_EQ(Set(kAreaFile, 25, 3), 0);
    EXPECT_EQ(Get(kAreaFile, 25), 1);
    EXPECT_EQ(Block().topFileType, 3);
}

TEST_F(FileValidGramTest, OperationCodeFollowsTheMenuFunction)
{
    // An operation that does not belong to the menu function reads as a fallback, and this
    // fallback varies. Under menu function 0 a stored 7 reads 0, under 14 a stored 0 reads 1, and
    // under 7 a stored 13 reads 11 while 1 is translated to 12.
    const struct {
        uint16_t menuFunction;
        uint16_t stored;
        uint16_t read;
    } cases[] = {
        {0, 7, 0},   {0, 10, 10}, {1, 13, 13}, {1, 11, 0}, {9, 1, 0},   {9, 10, 10}, {13, 1, 1},
        {13, 11, 0}, {14, 0, 1},  {14, 9, 9},  {7, 0, 11}, {7, 1, 12},  {7, 12, 12}, {7, 13, 11},
        {3, 9, 9},   {3, 10, 0},
    };
    for (const auto& c : cases) {
        SetMenuFunction(c.menuFunction);
        EXPECT_EQ(Set(kAreaFile, 23, c.stored), 0);
        EXPECT_EQ(Get(kAreaFile, 23), c.read) << c.menuFunction << " " << c.stored;
    }
    SetMenuFunction(0);
    EXPECT_EQ(Set(kAreaFile, 23, 10), 0);
    // The open second operation page turns the stored 10 into 0, though the table above reads it
    // as 10.
    pages.open[static_cast<int>(FileMenuPage::SecondOperation)] = true;
    EXPECT_EQ(Get(kAreaFile, 23), 0);
    SetMenuFunction(13);
    EXPECT_EQ(Set(kAreaFile, 23, 1), 0);
    // The table reads a stored 1 as 1 under menu function 13. With Menu function 29 at 2, and the
    // page from above still open, it reads 0.
    EXPECT_EQ(Set(kAreaMenu, 29, 2), 0);
    EXPECT_EQ(Get(kAreaFile, 23), 0);
}

TEST_F(FileValidGramTest, FileTypeKeepsOneWordPerMenuGroup)
{
    SetMenuFunction(1);
    EXPECT_EQ(Set(kAreaFile, 23, 0), 0);
    EXPECT_EQ(Set(kAreaFile, 25, 5), 0);
    EXPECT_EQ(Block().otdrFileType, 5);
    EXPECT_EQ(Get(kAreaFile, 25), 5);
    // Operation 0 reads the stored 3 as 1, and operation 13 below reads the type as 18 without a
    // new write to function 25.
    EXPECT_EQ(Set(kAreaFile, 25, 3), 0);
    EXPECT_EQ(Get(kAreaFile, 25), 1);
    EXPECT_EQ(Set(kAreaFile, 23, 13), 0);
    EXPECT_EQ(Get(kAreaFile, 25), 18);
    // Menu function 3 stores its type in a word of its own. The 9 is kept there but reads 4 in
    // operation 0 and 23 in operation 3.
    SetMenuFunction(3);
    EXPECT_EQ(Set(kAreaFile, 23, 0), 0);
    EXPECT_EQ(Set(kAreaFile, 25, 9), 0);
    EXPECT_EQ(Block().otherFileType, 9);
    EXPECT_EQ(Get(kAreaFile, 25), 4);
    EXPECT_EQ(Set(kAreaFile, 23, 3), 0);
    EXPECT_EQ(Get(kAreaFile, 25), 23);
    SetMenuFunction(14);
    EXPECT_EQ(Set(kAreaFile, 23, 1), 0);
    EXPECT_EQ(Get(kAreaFile, 25), 1);
    // Opening the file dialog page changes the type read from 1 to 4 with no new write.
    pages.open[static_cast<int>(FileMenuPage::FileDialog)] = true;
    EXPECT_EQ(Get(kAreaFile, 25), 4);
}

TEST_F(FileValidGramTest, ReportRunOfAnySizePassesInTheReportOperation)
{
    SetMenuFunction(0);
    pages.open[static_cast<int>(FileMenuPage::Report)] = true;
    EXPECT_EQ(Set(kAreaFile, 23, 14), 0);
    // 600 entries are enough to have an ordinary run refused with 648 further down, yet the report
    // operation accepts them.
    GetFirstFileAccessor()->GetListing()->entryCount = 600;
    EXPECT_EQ(Set(kAreaFile, 66), 0);
    EXPECT_TRUE(GetInstrumentStatus().IsFileAccessOrOperationPending());
    EXPECT_EQ(FileAreaResult.load(), 0);

    // The accepted run left a pending request, which would spoil the check below that a refused
    // run leaves none.
    lumidoc::test::ResetSyncTestStatus();
    SetMenuFunction(1);
    EXPECT_EQ(Set(kAreaFile, 23, 0), 0);
    EXPECT_EQ(Set(kAreaFile, 66), 648);
    EXPECT_EQ(FileAreaResult.load(), 648);
    EXPECT_FALSE(GetInstrumentStatus().IsFileAccessOrOperationPending());
}

TEST_F(FileValidGramTest, MeasurementAndPrintRefuseARun)
{
    SetMenuFunction(0);
    pages.open[static_cast<int>(FileMenuPage::Report)] = true;
    EXPECT_EQ(Set(kAreaFile, 23, 14), 0);
    GetInstrumentStatus().SetAveragingRunning(true);
    EXPECT_EQ(Set(kAreaFile, 66), 501);
    EXPECT_EQ(FileAreaResult.load(), 501);
    EXPECT_FALSE(GetInstrumentStatus().IsFileAccessOrOperationPending());
    GetInstrumentStatus().SetFileAccessBusy(true); // the busy file task lets it through
    EXPECT_EQ(Set(kAreaFile, 66), 0);
    // Clears the averaging and busy flags, so that the 760 below comes from printing alone.
    lumidoc::test::ResetSyncTestStatus();
    GetInstrumentStatus().SetPrinting(true);
    EXPECT_EQ(Set(kAreaFile, 66), 760);
}

TEST_F(FileValidGramTest, TraceFunctionsNeedData)
{
    SetMenuFunction(1);
    EXPECT_EQ(Set(kAreaFile, 23, 0), 0);
    // The test sets up no trace, so types 1, 3 and 5 are refused while type 6 needs none. Type 3
    // reads as 1 in this operation, which fits their common code 705.
    const struct {
        uint16_t type;
        int32_t result;
    } cases[] = {{1, 705}, {3, 705}, {5, 706}, {6, 0}};
    for (const auto& c : cases) {
        lumidoc::test::ResetSyncTestStatus();
        EXPECT_EQ(Set(kAreaFile, 25, c.type), 0);
        EXPECT_EQ(Set(kAreaFile, 66), c.result) << c.type;
        // The access flag must be set by an accepted run and stay clear after a refused one.
        EXPECT_EQ(GetInstrumentStatus().GetFileAccessFlag(), c.result == 0 ? 1 : 0) << c.type;
    }
}

TEST_F(FileValidGramTest, ReportSettingGates)
{
    // Function 73 reads 0 while function 72 is 0 and reads 1 as soon as 72 is 1, with no second
    // write in between.
    EXPECT_EQ(Set(kAreaFile, 72, 0), 0);
    EXPECT_EQ(Set(kAreaFile, 73, 1), 0);
    EXPECT_EQ(Get(kAreaFile, 73), 0);
    EXPECT_EQ(Set(kAreaFile, 72, 1), 0);
    EXPECT_EQ(Get(kAreaFile, 73), 1);

    EXPECT_EQ(Set(kAreaFile, 78, 0), 0);
    // Set takes the value before the index, while Get takes the index alone. With function 78 at
    // 0, entry 4 reads 1 although 0 was written; with 78 at 1 the written 0 appears.
    EXPECT_EQ(Set(kAreaFile, 81, 0, 4), 0);
    EXPECT_EQ(Get(kAreaFile, 81, 4), 1);
    EXPECT_EQ(Set(kAreaFile, 78, 1), 0);
    EXPECT_EQ(Get(kAreaFile, 81, 4), 0);

    SetMenuFunction(0);
    pages.open[static_cast<int>(FileMenuPage::Report)] = true;
    EXPECT_EQ(Set(kAreaFile, 23, 14), 0);
    // In operation 14 the value 1 reads as 0 and 2 reads as 2. Once operation 5 is set, 1 reads as
    // 1.
    EXPECT_EQ(Set(kAreaFile, 63, 1), 0);
    EXPECT_EQ(Get(kAreaFile, 63), 0);
    EXPECT_EQ(Set(kAreaFile, 63, 2), 0);
    EXPECT_EQ(Get(kAreaFile, 63), 2);
    EXPECT_EQ(Set(kAreaFile, 63, 1), 0);
    EXPECT_EQ(Set(kAreaFile, 23, 5), 0);
    EXPECT_EQ(Get(kAreaFile, 63), 1);
}

TEST_F(FileValidGramTest, FlagsIgnoreOtherValues)
{
    EXPECT_EQ(Set(kAreaFile, 26, 0), 0);
    // The call returns 0 although 5 is ignored, so only the read back shows that the flag kept its
    // value.
    EXPECT_EQ(Set(kAreaFile, 26, 5), 0);
    EXPECT_EQ(Get(kAreaFile, 26), 0);
    EXPECT_EQ(Set(kAreaFile, 33, 1), 0);
    EXPECT_EQ(Block().function33, 1);
    EXPECT_EQ(Set(kAreaFile, 33, 7), 0);
    EXPECT_EQ(Block().function33, 1);
    EXPECT_EQ(Get(kAreaFile, 33), 0); // no system manager installed
}

TEST_F(FileValidGramTest, StoringOperationNineStoresTheCurrentMedium)
{
    MediaEntry* media = GetMediaTable();
    SetMediaEntry(media[0], "Internal Memory", "C:\\INTERNAL", 0);
    SetMediaEntry(media[1], "SD Card", "C:\\SDCARD", 0);
    SetMediaEntry(media[2], "USB Memory 1", "C:\\USB1", 0);
    SetMediaEntry(media[3], "USB Memory 2", "C:\\USB2", 0);
    SetMediaCount(4);
    // The current path selects the medium: C:\USB1\DATA lies under entry 2 and C:\SDCARD is entry
    // 1. Functions 37 and 38 report these indexes for the first and second accessor.
    GetFirstFileAccessor()->SetCurrentPath("C:\\USB1\\DATA");
    GetSecondFileAccessor()->SetCurrentPath("C:\\SDCARD");
    EXPECT_EQ(Set(kAreaFile, 23, 9), 0);
    EXPECT_EQ(Block().drive, 2);
    EXPECT_EQ(Get(kAreaFile, 37), 2);
    EXPECT_EQ(Get(kAreaFile, 38), 1);
    // A path under none of the entries reads 0, the same number as the first medium.
    GetFirstFileAccessor()->SetCurrentPath("D:\\OTHER");
    EXPECT_EQ(Get(kAreaFile, 37), 0);
    // The media table is shared, so its count goes back to 0 for the tests that follow.
    SetMediaCount(0);
}

TEST_F(FileValidGramTest, LoadIndexesResetOperationAndType)
{
    SetMenuFunction(1);
    for (uint32_t function : {39u, 40u, 41u}) {
        // Operation 5 and type 4 are written again in each round, so that the reset to 1 is seen
        // for each of the three functions.
        EXPECT_EQ(Set(kAreaFile, 23, 5), 0);
        EXPECT_EQ(Set(kAreaFile, 25, 4), 0);
        EXPECT_EQ(Set(kAreaFile, function, 3), 0);
        EXPECT_EQ(Block().function23, 1) << function;
        EXPECT_EQ(Block().otdrFileType, 1) << function;
    }
    EXPECT_EQ(Set(kAreaFile, 25, 4), 0);
    // Reading function 60 has a side effect: it puts the stored type back from 4 to 1.
    EXPECT_EQ(Get(kAreaFile, 60), 1);
    EXPECT_EQ(Block().otdrFileType, 1);
    // Function 1 restores the defaults, where this type is 6 and not the 1 that the load functions
    // leave.
    EXPECT_EQ(Set(kAreaFile, 1, 0), 0);
    EXPECT_EQ(Block().otdrFileType, 6);
}

} // namespace
